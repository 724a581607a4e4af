# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package keshcalc, built by "cpack -G DEB" in a build directory: whatever
# "cmake --install" installs, under /usr, with the dependencies dpkg-shlibdeps finds in
# the programs' shared libraries. CPack's defaults give the rest: the version and the
# home page from project(), the Maintainer from the contact, the priority optional.
# Build it from a Release build without tests and benchmarks, configured with
# -DCMAKE_INSTALL_PREFIX=/usr (see README.md).
include(kc_gzip)

set(KC_PACKAGE_MAINTAINER "The KeshCalc developers <keshcalc@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")

# The files every Debian package carries in its documentation folder.
set(kc_docdir ${CMAKE_INSTALL_DATADIR}/doc/keshcalc)
kc_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog kc_changelog)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${kc_docdir})
install(FILES ${kc_changelog} DESTINATION ${kc_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keshcalc)
set(CPACK_PACKAGE_VENDOR "The KeshCalc developers")
set(CPACK_PACKAGE_CONTACT "${KC_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "string calculator with a log of calculations")
set(CPACK_PACKAGE_DESCRIPTION [[
KeshCalc is a calculator that takes a whole expression typed on one line
instead of buttons, and keeps a log of the expressions and their answers.
Its language has decimal numbers, integers in bases 2, 8, 16 and a base of
the user's choice, up to 100 variables, arithmetic, comparisons, bitwise and
shift operators and the usual functions, all calculated in 80-bit extended
precision. Answers are shown in any of these bases or in all of them at once.

The package also holds keshcalc-cli, which evaluates expressions with the
same engine on the command line, and on a terminal is an interactive
calculator sharing the window's log and variables. The interface is in Russian.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # keshcalc_2.0_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The translations give Qt's own dialog buttons and texts in Russian; readline, loaded by
# keshcalc-cli's interactive mode only, edits its lines (without it lines are read plain).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libreadline8")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
