# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening current distributions build their packages with, for every build of the
# programs, whatever builds them: checked and fortified C library calls (_FORTIFY_SOURCE=3,
# which also checks buffers whose size is known only at run time, where the code is
# optimized), a strong stack protector, stack clash protection (a large stack frame is
# touched page by page, so it cannot jump over the guard page into other memory),
# control-flow protection (indirect branches land only on marked targets, returns are
# checked against a shadow stack where the processor has one), format string checks,
# position-independent executables, and relocations made read-only before the program
# starts (relro and now). A flag the compiler does not know for the target (control-flow
# protection is x86's) is left out. The sanitizer and fuzzing builds, which are tests, go
# without: fortified calls hide some errors from the address sanitizer.
include_guard(GLOBAL)
include(CheckPIESupported)
include(CheckCXXCompilerFlag)

option(KC_HARDEN "Build with the distribution's hardening flags" ON)

if(KC_HARDEN AND NOT KC_SANITIZE AND NOT KC_FUZZ)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "KC_HAVE${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  check_pie_supported(LANGUAGES CXX)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
