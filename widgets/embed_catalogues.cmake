# SPDX-License-Identifier: GPL-3.0-or-later
# Build step (cmake -DOUTPUT=FILE.inc -DQM_FILES="A.qm;B.qm" -P embed_catalogues.cmake):
# the windows' compiled translations (keshcalc_<code>.qm) as one constant byte array,
# kCatalogueBytes, and where each language's file lies in it, kCatalogues. Offsets, no
# pointers: nothing in them is relocated when the program is loaded, and the bytes lie in
# the section of the translations (kc_catalogue), apart from the data every start reads,
# so that a start in Russian maps none of them.
set(bytes "")
set(rows "")
set(offset 0)
foreach(qm IN LISTS QM_FILES)
  get_filename_component(name ${qm} NAME_WE)
  string(REGEX REPLACE "^keshcalc_" "" code ${name})
  file(READ ${qm} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " hex "${hex}")
  string(APPEND bytes "    ${hex}\n")
  string(APPEND rows "    {\"${code}\", ${offset}, ${size}},\n")
  math(EXPR offset "${offset} + ${size}")
endforeach()
file(WRITE ${OUTPUT}.new
     "// Generated from the translations' .qm files: do not edit.\n"
     "[[gnu::section(\"kc_catalogue\")]] constexpr unsigned char kCatalogueBytes[] = {\n${bytes}    0};\n"
     "constexpr TCatalogue kCatalogues[] = {\n${rows}    {\"\", 0, 0}};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
