# SPDX-License-Identifier: GPL-3.0-or-later
# kc_gzip(SOURCE OUTPUT_VARIABLE [SUBFOLDER]): a build-time copy of SOURCE compressed the
# way Debian wants manual pages and change logs (gzip -9n: no name, no time stamp), in
# gz/SUBFOLDER when given (for files of one name in several languages). Sets
# OUTPUT_VARIABLE to the .gz file, or to SOURCE itself where there is no gzip.
include_guard(GLOBAL)
find_program(KC_GZIP gzip)

function(kc_gzip source out_var)
  if(NOT KC_GZIP)
    set(${out_var} ${source} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(name ${source} NAME)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/gz)
  if(ARGC GREATER 2)
    set(folder ${folder}/${ARGV2})
    set(name ${ARGV2}/${name})
  endif()
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gz/${name})
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${KC_GZIP} -9 -n -f ${copy}
    DEPENDS ${source}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gz_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()
