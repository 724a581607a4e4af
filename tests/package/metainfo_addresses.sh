#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata gives the project's addresses: its homepage, its tracker (the
# About window shows the same) and its help page.
#   metainfo_addresses.sh METAINFO HOMEPAGE TRACKER HELP
metainfo=$1
status=0
for entry in "homepage $2" "bugtracker $3" "help $4"; do
  type=${entry%% *}
  url=${entry#* }
  if ! grep -qF "<url type=\"$type\">$url</url>" "$metainfo"; then
    echo "FAIL: $metainfo has no $type address $url"
    status=1
  fi
done
exit $status
