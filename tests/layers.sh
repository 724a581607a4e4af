#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers: every project include names its folder, and a folder includes only the
# folders below it. A line of the table is a folder and what it may include.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(
  "lang: lang"
  "engine: engine"
  "files: engine files"
  "log: engine files lang log"
  "cli: engine files lang log cli"
  "widgets: engine files lang widgets"
  "mainwindow: engine files lang log widgets mainwindow"
  "windows: engine files lang log widgets windows"
  "app: engine files lang log widgets mainwindow windows app"
)
bad=0
for row in "${layers[@]}"; do
  folder=${row%%:*}
  allowed=" ${row#*: } "
  while IFS=: read -r file _ inc; do
    top=${inc#*\"}; top=${top%%/*}
    if [[ "$inc" != *'"'*/* ]]; then
      echo "$file: an include without its folder: $inc"; bad=1
    elif [[ "$allowed" != *" $top "* ]]; then
      echo "$file: $folder/ may not include $top/: $inc"; bad=1
    fi
  done < <(grep -rnE '^\s*#\s*include\s+"' "$folder" --include='*.h' --include='*.cpp' || true)
done
# The engine's working record and internal steps are the engine's own and its tests'.
while IFS=: read -r file _ inc; do
  echo "$file: engine/engine_internal.h and engine/core.h are for the engine and its tests: $inc"; bad=1
done < <(grep -rnE '^\s*#\s*include\s+"engine/(engine_internal|core)\.h"' . --include='*.h' --include='*.cpp' \
           --exclude-dir=engine --exclude-dir=tests --exclude-dir='build*' --exclude-dir=.git || true)
exit $bad
