# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening a Debian package gets from dpkg-buildflags (with hardening=+all), for every
# build of the programs, whatever builds them: checked and fortified C library calls
# (_FORTIFY_SOURCE=2, where the code is optimized), a strong stack protector, format
# string checks, position-independent executables, and relocations made read-only before
# the program starts (relro and now). The sanitizer and fuzzing builds, which are tests,
# go without: fortified calls hide some errors from the address sanitizer.
include_guard(GLOBAL)
include(CheckPIESupported)

option(KC_HARDEN "Build with the distribution's hardening flags" ON)

if(KC_HARDEN AND NOT KC_SANITIZE AND NOT KC_FUZZ)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  check_pie_supported(LANGUAGES CXX)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
