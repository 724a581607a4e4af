#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as "cpack -G DEB" makes it. The build it packs is the Release build
# under test when that is configured for /usr (as "./keshcalc.sh test" configures it), so
# that nothing is compiled twice; any other build (another install prefix) has the package
# built in a Release build of its own beside it, configured without tests and benchmarks.
# Either way a configure without tests and benchmarks, with the test and benchmark
# libraries made unfindable, proves that building only the programs needs none of them.
# The package's file list is exactly the delivered files with root ownership and plain
# modes, its control fields are the agreed ones with the library dependencies found, the
# unpacked command-line program calculates, and lintian (where installed) reports no
# error, no warning and no missing hardening.
#   deb_package_test.sh SOURCE_DIR TREE PREFIX OWN_BUILD_DIR APP_ID VERSION HOMEPAGE CXX_COMPILER [COMPILER_LAUNCHER]
# TREE is the build under test and PREFIX its install prefix; OWN_BUILD_DIR is kept
# between runs, so that a second run only rebuilds what changed. The test's own files go
# to TREE/package-test.
# Exit code 77 (skipped) when cpack, dpkg-deb, dpkg-shlibdeps or file is missing.
set -u
source_dir=$1
tree=$2
prefix=$3
own_build=$4
id=$5
version=$6
homepage=$7
compiler=$8
launcher=${9:-}
fail() { echo "FAIL: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed, the Debian package cannot be built"; exit 77; }
done

work="$tree/package-test"
rm -rf "$work"
mkdir -p "$work"
# The configure of the programs alone.
alone=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_COMPILER="$compiler"
       ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} -DKC_BUILD_TESTS=OFF -DKC_BUILD_BENCH=OFF
       -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
       -DCMAKE_DISABLE_FIND_PACKAGE_muparser=ON)
if [ "$prefix" = /usr ]; then
  build=$tree
  cmake -S "$source_dir" -B "$work/configure-alone" "${alone[@]}" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the configure without tests and benchmarks failed"; }
  how="packed from the build under test"
else
  build=$own_build
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$source_dir" -B "$build" "${alone[@]}" >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log"; fail "the configure without tests and benchmarks failed"; }
  fi
  cmake --build "$build" >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log"; fail "the build failed"; }
  how="built in $build (the build under test installs under $prefix, not /usr)"
fi
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }

arch=$(dpkg --print-architecture)
deb="$work/out/keshcalc_${version}_$arch.deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work/out")"

# The file list: exactly these files, owned by root, executable only the programs.
expected=$(sort <<EOF
-rwxr-xr-x ./usr/bin/keshcalc
-rwxr-xr-x ./usr/bin/keshcalc-cli
-rw-r--r-- ./usr/share/applications/$id.desktop
-rw-r--r-- ./usr/share/doc/keshcalc/changelog.gz
-rw-r--r-- ./usr/share/doc/keshcalc/copyright
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/16x16/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- ./usr/share/keshcalc/Help.en.txt
-rw-r--r-- ./usr/share/keshcalc/Help.txt
-rw-r--r-- ./usr/share/man/man1/keshcalc-cli.1.gz
-rw-r--r-- ./usr/share/man/man1/keshcalc.1.gz
-rw-r--r-- ./usr/share/man/ru/man1/keshcalc-cli.1.gz
-rw-r--r-- ./usr/share/man/ru/man1/keshcalc.1.gz
-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml
EOF
)
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot read the package"
files=$(awk '$1 !~ /^d/ {print $1, $6}' <<<"$listing" | sort)
[ "$files" = "$expected" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files"))"
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = "root/root" ] || fail "not every file belongs to root/root: $owners"
dirs=$(awk '$1 ~ /^d/ {print $1}' <<<"$listing" | sort -u)
[ "$dirs" = "drwxr-xr-x" ] || fail "a folder has the mode $dirs"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check_field() {  # name, expected value
  local value
  value=$(field "$1")
  [ "$value" = "$2" ] || fail "$1 is \"$value\", not \"$2\""
}
check_field Package keshcalc
check_field Version "$version"
check_field Architecture "$arch"
check_field Section math
check_field Priority optional
check_field Recommends "qt6-translations-l10n, libreadline8"
check_field Homepage "$homepage"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
packages=" $(sed -E 's/ \([^)]*\)//g; s/,//g' <<<"$depends") "  # names only, space-separated
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ "$packages" == *" $library "* ]] || fail "Depends lacks $library: $depends"
done
description=$(field Description)
[ "$(head -n1 <<<"$description")" = "string calculator with a log of calculations" ] ||
  fail "the description's synopsis is \"$(head -n1 <<<"$description")\""
[ "$(wc -l <<<"$description")" -ge 5 ] || fail "the description has no long part"

# The packaged command-line program runs (stripped, from its package place).
unpacked="$work/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked" || fail "dpkg-deb -x failed"
[ "$("$unpacked/usr/bin/keshcalc-cli" '2+3')" = "2+3=5" ] || fail "the packaged keshcalc-cli does not calculate"

# lintian: no error or warning, and none of its hardening tags (which it gives as mere
# information: -I shows them).
if command -v lintian >/dev/null; then
  lintian -I --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
  ! grep -E '^[EWI]: keshcalc: hardening-' "$work/lintian.log" || fail "lintian finds hardening missing"
  checked="; lintian reports no error, warning or missing hardening"
else
  checked="; lintian is not installed, not run"
fi
echo "PASS: $deb ($how) holds the expected $(wc -l <<<"$files") files and control fields$checked"
