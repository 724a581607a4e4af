#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity as the window system sees it, under a virtual X server: the main
# window carries the icon at 16 to 128 pixels (Qt hands X no larger image), with the
# built-in renderings and, installed, with the icons of the hicolor theme; its WM_CLASS,
# instance and class, is the one the desktop entry names in StartupWMClass, so that docks
# and task bars match the window to the entry, and carries no version; and the toolkit's
# standard options reach the toolkit (-platform xcb, -style Fusion, -name sets the
# instance).
#   xvfb_identity_test.sh KESHCALC DESKTOP_ENTRY BUILD_DIR
# Exit code 77 (skipped) when Xvfb or xprop is missing or the X server cannot be started.
program=$1
entry=$2
build=$3

. "$(dirname "$0")/x_session.sh"

for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
start_xvfb

# Started the way the desktop entry starts it: by the name "keshcalc".
mkdir "$work/bin"
ln -s "$(realpath "$program")" "$work/bin/keshcalc"
start_program "$work/bin/keshcalc"

# The sizes of the main window's icon, as "Icon (16 x 16) Icon (32 x 32) ...".
icon_sizes() { xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
# Fails unless the icon has every size from 16 to 128 pixels; $1 says which program.
check_icon_sizes() {
  icons=$(icon_sizes)
  for size in 16 32 48 64 128; do
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "$1: the window icon has no $size-pixel image: $icons"
  done
}
check_icon_sizes "the built program"

# WM_CLASS(STRING) = "instance", "class"; StartupWMClass is both (docks compare it with
# either), and neither changes with the version.
wm_class_of() { xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\1 \2/p'; }
read -r instance class <<<"$(wm_class_of "$main")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
[ "$instance" = "$wm_class" ] || fail "WM_CLASS instance \"$instance\", the desktop entry says \"$wm_class\""
[ "$class" = "$wm_class" ] || fail "WM_CLASS class \"$class\", the desktop entry says \"$wm_class\""

# The toolkit's options, as any program of the toolkit takes them; -name gives the instance.
kill "$app_pid"
wait_for 300 ended "$app_pid" || fail "the built program did not end on SIGTERM"
app_pid=
start_in "$work/run" "$work/bin/keshcalc" -platform xcb -style Fusion --reverse -name keshcalc-named
read -r named_instance named_class <<<"$(wm_class_of "$main")"
[ "$named_instance $named_class" = "keshcalc-named $wm_class" ] ||
  fail "started with -name keshcalc-named, WM_CLASS is \"$named_instance\", \"$named_class\""

# Installed: the icons in the hicolor theme of its prefix (whose index lists its folders
# as the distribution's does), where the program finds its icon first.
kill "$app_pid"
wait_for 300 ended "$app_pid" || fail "the built program did not end on SIGTERM"
app_pid=
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "the install failed"
theme="$work/prefix/share/icons/hicolor"
folders=$(cd "$theme" && ls -d -- */apps | sort -r)
{
  printf '[Icon Theme]\nName=Hicolor\nDirectories=%s\n' "$(paste -sd, <<<"$folders")"
  for folder in $folders; do
    size=${folder%%x*}
    if [ "$size" = scalable/apps ]; then
      printf '\n[%s]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n' "$folder"
    else
      printf '\n[%s]\nSize=%s\nType=Threshold\n' "$folder" "$size"
    fi
  done
} >"$theme/index.theme"
start_in "$work/run" env XDG_DATA_DIRS="$work/prefix/share" "$work/prefix/bin/keshcalc"
check_icon_sizes "the installed program"
echo "PASS: the window has the icon at ${icons% }, built and installed, the WM_CLASS \"$instance\", \"$class\" of the desktop entry, and takes the toolkit's options"
