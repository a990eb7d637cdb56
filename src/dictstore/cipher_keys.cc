#include "dictstore/cipher_keys.h"

#include <cstdlib>
#include <mutex>

namespace kavu {
namespace {

std::mutex g_override_mutex;
std::optional<std::string> g_overrides[2];

const char* Environment_Name(CipherKeyName name) {
  return name == CipherKeyName::kIndex ? "KAVU_CIPHER_KEY_INDEX" : "KAVU_CIPHER_KEY_PATTERN";
}

// The override of `name`: the setter's text, else the environment's, if any.
std::optional<std::string> Override_Of(CipherKeyName name) {
  {
    std::lock_guard<std::mutex> lock(g_override_mutex);
    const std::optional<std::string>& set = g_overrides[static_cast<int>(name)];
    if (set.has_value()) return set;
  }
  const char* hex = std::getenv(Environment_Name(name));
  if (hex == nullptr) return std::nullopt;
  return Decode_Hex_Key(hex);
}

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

IdeaCipher::Key Make_Cipher_Key(std::string_view key_text) {
  IdeaCipher::Key key;
  key.fill(kCipherKeyFill);
  for (size_t i = 0; i < key_text.size() && i < key.size(); ++i) {
    key[i] = static_cast<uint8_t>(key_text[i]);
  }
  return key;
}

IdeaCipher::Key Index_Cipher_Key(int32_t item_count) {
  if (std::optional<std::string> text = Override_Of(CipherKeyName::kIndex)) {
    return Make_Cipher_Key(*text);
  }
  const uint32_t reduced = static_cast<uint32_t>(item_count) % kIndexKeyModulus;
  const char byte = static_cast<char>(reduced + kIndexKeyAddend);
  return Make_Cipher_Key(std::string_view(&byte, 1));
}

IdeaCipher::Key Pattern_Cipher_Key() {
  if (std::optional<std::string> text = Override_Of(CipherKeyName::kPattern)) {
    return Make_Cipher_Key(*text);
  }
  return Make_Cipher_Key(kPatternKeyText);
}

void Set_Cipher_Key_Override(CipherKeyName name, std::optional<std::string> key_text) {
  if (key_text.has_value() && key_text->empty()) key_text.reset();
  std::lock_guard<std::mutex> lock(g_override_mutex);
  g_overrides[static_cast<int>(name)] = std::move(key_text);
}

std::optional<std::string> Decode_Hex_Key(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 2 * IdeaCipher::kKeyBytes) {
    return std::nullopt;
  }
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = Hex_Digit(hex[i]);
    const int low = Hex_Digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

}  // namespace kavu
