#!/usr/bin/env bash
# Installs what building and testing KAVU needs on Debian, when it is missing.
# Safe to repeat: packages already present are not touched.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libopencc-dev
  clang libclang-rt-14-dev
  python3 python3-pytest python3-jieba
  python3-dev                                     # kavu._fastcut, the binding's segmentation call
  python3-setuptools python3-wheel python3-venv   # the Python wheel and its offline install test
  python3-distributed                             # kavu.distributed: Dask
  libboost-dev nlohmann-json3-dev                 # kavu serve: HTTP (Beast, Asio) and JSON
  chromium fonts-wqy-zenhei wrk                   # kavu serve's page and load tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
