# kavu_export_map(HEADER include/KAVU.h OUTPUT file.map)
# Writes a linker version script that makes exactly the names declared with
# KAVU_EXPORT in HEADER global and everything else local. Hidden visibility
# alone leaves the std:: template instances that the engine uses visible,
# because the standard library headers mark namespace std default-visible.
# The script is rewritten whenever HEADER changes (CMake re-runs).
function(kavu_export_map)
  cmake_parse_arguments(M "" "HEADER;OUTPUT" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${M_HEADER})
  file(STRINGS ${M_HEADER} _lines REGEX "^KAVU_EXPORT ")
  set(_names "")
  foreach(_line IN LISTS _lines)
    # The declared name is the first identifier followed by '(', '[' or ';'.
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*[ ]*[[(;]" _name "${_line}")
    string(REGEX REPLACE "[ ]*[[(;]$" "" _name "${_name}")
    if(_name STREQUAL "")
      message(FATAL_ERROR "cannot read the declared name of: ${_line}")
    endif()
    string(APPEND _names "    ${_name};\n")
  endforeach()
  file(CONFIGURE OUTPUT ${M_OUTPUT} CONTENT "{\n  global:\n${_names}  local:\n    *;\n};\n")
endfunction()
