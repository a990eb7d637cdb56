# Warning and sanitizer flags shared by every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(KAVU_WERROR)
  add_compile_options(-Werror)
  # g++ 12 reports false -Wrestrict overlaps inside std::string at -O3
  # (GCC bug 105651): keep the warning, do not fail the build on it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
if(KAVU_SANITIZE)
  string(REPLACE ";" "," _kavu_sanitizers "${KAVU_SANITIZE}")
  add_compile_options(-fsanitize=${_kavu_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_kavu_sanitizers})
endif()
