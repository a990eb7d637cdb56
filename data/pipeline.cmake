# The default dictionaries, built during the normal build by `kavu build-dicts`
# with the engine's own index building (createIndex mode 11), into build/lib
# beside libKAVU.so: sys_general_dic, sys_search_dic, sys_dynamicprg_dic
# (.dic + .ndx each). See data/README.md for the sources and the encoding.
#
# Source, in order of preference:
#   1. the tagged corpus KAVU_CORPUS, when the file exists;
#   2. Debian's python3-jieba lexicon KAVU_JIEBA_DICT with its HMM tables.
# The corpus and everything derived from it stay in the build tree.

set(KAVU_CORPUS "${PROJECT_SOURCE_DIR}/../shared/corpus/pfr199801-train.txt"
    CACHE FILEPATH "Part-of-speech tagged corpus (GBK) for the default dictionaries")
set(KAVU_JIEBA_DICT "/usr/lib/python3/dist-packages/jieba/dict.txt"
    CACHE FILEPATH "jieba lexicon used when KAVU_CORPUS is missing")

if(EXISTS "${KAVU_CORPUS}")
  set(_kavu_dict_args --corpus "${KAVU_CORPUS}")
  set(_kavu_dict_sources "${KAVU_CORPUS}")
  message(STATUS "Default dictionaries: from the corpus ${KAVU_CORPUS}")
elseif(EXISTS "${KAVU_JIEBA_DICT}")
  get_filename_component(_kavu_jieba_dir "${KAVU_JIEBA_DICT}" DIRECTORY)
  set(_kavu_dict_args --lexicon "${KAVU_JIEBA_DICT}" --hmm "${_kavu_jieba_dir}/posseg")
  set(_kavu_dict_sources "${KAVU_JIEBA_DICT}")
  foreach(_table prob_start.py prob_trans.py)
    if(EXISTS "${_kavu_jieba_dir}/posseg/${_table}")
      list(APPEND _kavu_dict_sources "${_kavu_jieba_dir}/posseg/${_table}")
    endif()
  endforeach()
  message(STATUS "Default dictionaries: from the jieba lexicon ${KAVU_JIEBA_DICT}")
else()
  message(WARNING "Default dictionaries not built: neither KAVU_CORPUS (${KAVU_CORPUS}) nor "
                  "KAVU_JIEBA_DICT (${KAVU_JIEBA_DICT}) exists (scripts/setup.sh installs python3-jieba)")
  return()
endif()

set(_kavu_dict_dir "${PROJECT_BINARY_DIR}/lib")
set(_kavu_dict_outputs "")
foreach(_dict sys_general_dic sys_search_dic sys_dynamicprg_dic)
  list(APPEND _kavu_dict_outputs "${_kavu_dict_dir}/${_dict}.dic" "${_kavu_dict_dir}/${_dict}.ndx")
endforeach()

add_custom_command(
  OUTPUT ${_kavu_dict_outputs}
  # A sanitizer build checks leaks in its tests, not while building data.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:kavu> build-dicts ${_kavu_dict_args} --out "${_kavu_dict_dir}"
  DEPENDS kavu KAVU ${_kavu_dict_sources}
  COMMENT "Building the default dictionaries"
  VERBATIM)
add_custom_target(kavu_default_dicts ALL DEPENDS ${_kavu_dict_outputs})

install(FILES ${_kavu_dict_outputs} DESTINATION lib/kavu OPTIONAL)
