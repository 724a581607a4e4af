#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "cmake --install" into a temporary prefix puts both programs, the help files (Russian and
# English, Windows-1251, CR LF), the desktop entry, the AppStream metadata, the icons and
# the manual pages (English, and Russian in share/man/ru) in their standard places, and the
# installed command-line program runs.
#   install_test.sh BUILD_DIR APP_ID
set -u
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; fail "cmake --install failed"; }
for f in bin/keshcalc bin/keshcalc-cli share/keshcalc/Help.txt share/keshcalc/Help.en.txt share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
         share/man/man1/keshcalc.1.gz share/man/man1/keshcalc-cli.1.gz \
         share/man/ru/man1/keshcalc.1.gz share/man/ru/man1/keshcalc-cli.1.gz share/doc/keshcalc/copyright; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/keshcalc" ] && [ -x "$prefix/bin/keshcalc-cli" ] || fail "the programs are not executable"

for name in Help.txt Help.en.txt; do
  help="$prefix/share/keshcalc/$name"
  lines=$(wc -l <"$help")
  crlf=$(grep -c $'\r$' "$help")
  [ "$lines" -gt 100 ] && [ "$lines" -eq "$crlf" ] || fail "$name: $crlf of $lines lines end in CR LF"
  # Neither holds UTF-8: "…" (in both) is one Windows-1251 byte, never E2 80 A6.
  LC_ALL=C grep -q $'\x85' "$help" || fail "$name is not Windows-1251"
  ! LC_ALL=C grep -q $'\xe2\x80' "$help" || fail "$name holds UTF-8 text"
done
# "Справка" appears in the Russian help as Windows-1251 bytes; the English one is English.
grep -q $'\xd1\xef\xf0\xe0\xe2\xea\xe0' "$prefix/share/keshcalc/Help.txt" || fail "Help.txt is not the Russian help"
! grep -q $'\xd0\xa1' "$prefix/share/keshcalc/Help.txt" || fail "Help.txt holds UTF-8 text"
grep -q '^1\. HOW TO CALCULATE' "$prefix/share/keshcalc/Help.en.txt" || fail "Help.en.txt is not the English help"

# The pages man finds for every locale without its own (C too) are the English ones, with
# no Cyrillic letter; those for a Russian locale name the Russian interface ("Настройки").
for page in keshcalc keshcalc-cli; do
  ! gzip -dc "$prefix/share/man/man1/$page.1.gz" | LC_ALL=C grep -q $'[\xd0\xd1]' ||
    fail "share/man/man1/$page.1.gz is not the English page"
  gzip -dc "$prefix/share/man/ru/man1/$page.1.gz" | grep -q 'Сохранять лог и переменные' ||
    fail "share/man/ru/man1/$page.1.gz is not the Russian page"
done

[ "$("$prefix/bin/keshcalc-cli" '2+3')" = "2+3=5" ] || fail "the installed keshcalc-cli does not calculate"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the installed desktop entry is not valid"
fi
echo "PASS: installed into $prefix"
