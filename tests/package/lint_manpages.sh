#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages lint clean: mandoc -T lint reports nothing (not even a style note;
# its line length is counted in characters, see below), and groff, where installed, renders them in UTF-8 without a warning.
#   lint_manpages.sh PAGE...
command -v mandoc >/dev/null || { echo "SKIP: mandoc is not installed, nothing to lint the manual pages with"; exit 77; }
status=0
for page in "$@"; do
  # mandoc measures a text line after writing each letter outside ASCII as a 7-byte
  # escape, so a Cyrillic line of 12 letters is "longer than 80 bytes" to it: that one
  # note is checked here instead, in characters.
  report=$(mandoc -T lint "$page" 2>&1 | grep -v ': STYLE: input text line longer than 80 bytes: ')
  [ -z "$report" ] || { echo "FAIL: mandoc -T lint $page:"; echo "$report"; status=1; }
  long=$(LC_ALL=C.UTF-8 grep -n -E '^[^.'"'"'].{80}' "$page")
  [ -z "$long" ] || { echo "FAIL: $page has text lines longer than 80 characters:"; echo "$long"; status=1; }
  if command -v groff >/dev/null; then
    report=$(LC_ALL=C.UTF-8 groff -ww -z -k -T utf8 -man "$page" 2>&1)
    [ -z "$report" ] || { echo "FAIL: groff on $page:"; echo "$report"; status=1; }
  fi
done
[ "$status" -eq 0 ] && echo "PASS: $# manual pages lint clean"
exit "$status"
