#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the scalable icon into the PNG sizes of the hicolor theme, next to it. Run it
# after changing the SVG and commit the PNG files with it (needs rsvg-convert, from
# librsvg2-bin; optipng, when present, makes the files smaller).
set -eu
cd "$(dirname "$0")/hicolor"
id=io.github.keshcalc.KeshCalc
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" -o "${size}x${size}/apps/$id.png" "scalable/apps/$id.svg"
  if command -v optipng >/dev/null; then optipng -quiet -o5 -strip all "${size}x${size}/apps/$id.png"; fi
done
