#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream releases list is current: its newest release is the project's version,
# dated as the Debian changelog's newest entry (which is that version too), its releases
# are listed newest first, and the manual pages name the same version.
#   metainfo_release.sh METAINFO CHANGELOG VERSION MANUAL_PAGE...
set -u
metainfo=$1
changelog=$2
version=$3
shift 3
fail() { echo "FAIL: $*"; exit 1; }

# "VERSION DATE" of each release, in the order listed.
releases=$(grep -o '<release [^>]*>' "$metainfo" |
  sed -E 's/.*version="([^"]*)".*date="([^"]*)".*/\1 \2/; s/.*date="([^"]*)".*version="([^"]*)".*/\2 \1/')
[ -n "$releases" ] || fail "$metainfo lists no release"
read -r newest newest_date <<<"$(head -n1 <<<"$releases")"
[ "$newest" = "$version" ] || fail "the newest release in $metainfo is $newest, the project's version is $version"
sort -r -k2,2 -s <<<"$releases" | cmp -s - <(echo "$releases") || fail "the releases are not listed newest first:
$releases"

entry=$(head -n1 "$changelog")
[[ "$entry" == "keshcalc ($version) "* ]] || fail "the changelog's newest entry is \"$entry\", not version $version"
stamp=$(grep -m1 '^ -- ' "$changelog" | sed 's/.*>  //')
changelog_date=$(date -u -d "$stamp" +%F) || fail "the changelog's date \"$stamp\" cannot be read"
[ "$changelog_date" = "$newest_date" ] ||
  fail "release $version is dated $newest_date in $metainfo, $changelog_date in the changelog"

for page in "$@"; do
  grep -q "^\.TH .*\"KeshCalc $version\"" "$page" || fail "$page does not name KeshCalc $version: $(grep '^\.TH' "$page")"
done
echo "PASS: the newest release is $version of $newest_date, as in the changelog and the manual pages"
