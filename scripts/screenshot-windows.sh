#!/usr/bin/env bash
# Builds Velmarok.exe and photographs its window under Wine for the README: in
# a Wine desktop of its own on a virtual display, so that Wine draws the
# frame and title bar, with the sample receipt, after pressing the button and
# closing both message boxes. Writes docs/screenshot-windows.png.
#
# The picture's prefix is its own, with Wine's fonts in C:\windows\Fonts as
# a Windows installation has them: without them the title bar's buttons are
# letters ("0 1 r" for Marlett's glyphs) and the captions take a substitute
# face.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/windows

if [[ "${1:-}" != --on-display ]]; then
    scripts/install-dependencies.sh windows test
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target Velmarok win32_form1_test -j "$(nproc)"
    exec timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" --on-display
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

wine="$(command -v /usr/lib/wine/wine64 wine64 wine | head -n 1)"
export WINEPREFIX="$PWD/$build/wineprefix-screenshot" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# The sample receipt is Dutch, so the program runs under a Dutch locale.
export LC_ALL=nl_NL.UTF-8
"$wine" wineboot --init
wine_fonts="$(dpkg -L fonts-wine | grep -m 1 '/wine/fonts$')"
cp "$wine_fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"

marker="$work/ready"
"$wine" explorer /desktop=Velmarok,400x480 "$build/tests/win32/win32_form1_test.exe" pose \
    "$build/src/window/win32/Velmarok.exe" examples/BON.TXT "$marker" &
driver=$!
timeout 60 bash -c 'until [[ -e "$1" ]]; do sleep 0.1; done' _ "$marker"
read -r left top width height <"$marker"
import -window root "$work/screen.png"
mkdir -p docs
convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage -strip \
    docs/screenshot-windows.png
rm "$marker"
wait "$driver"
echo "Wrote docs/screenshot-windows.png"
