#!/usr/bin/env bash
# Draws the program's icon, a receipt slip with a euro coin, and packs it into
# Velmarok.ico. The three small pictures are pixel maps written out below, so
# every run gives the same files: a 32x32 image in black and white (1 bit a
# pixel), and 32x32 and 16x16 images in the 16-colour palette (4 bits a
# pixel). "." is transparent; icotool turns it into the icon's mask. The two
# large ones, 48x48 and 256x256 in full colour with an alpha channel (for
# Explorer's large views and a scaled taskbar), are one drawing of the same
# picture in the same colours, drawn at 256 pixels and scaled down to 48.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Writes the XPM on standard input as the PNG named by $1, without the
# time stamps that would make every run differ.
draw() {
    cat >"$work/$1.xpm"
    convert "$work/$1.xpm" -strip "$1.png"
}

draw velmarok-32-2 <<'XPM'
/* XPM */
static char *velmarok_32_2[] = {
"32 32 3 1",
". c None",
"K c #000000",
"W c #FFFFFF",
"................................",
"...KKKKKKKKKKKKKKKKKKKK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWKKKKKKKKKKKKWWWK.........",
"...KWWWKKKKKKKKKKKKWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWKKKKKKKWWWWKKKKKWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWKKKKKKKKWWWKKKKKWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWKKKKKKWWWWWKKKKKWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWKKKKKK.....",
"...KWKKKKKKKWWWWWWWKKKWWWWKKK...",
"...KWWWWWWWWWWWWWWKKWWWWWWWWKK..",
"...KWWWWWWWWWWWWWKKWWWWKKKKWWKK.",
"...KWKKKKKKKKWWWWKWWWWKKWWKWWWK.",
"...KWWWWWWWWWWWWKKWWWKKWWWWWWWKK",
"...KWWWWWWWWWWWWKWWWKKKKKWWWWWWK",
"...KWKKKKKWWWWWWKWWWWKKWWWWWWWWK",
"...KWKKKKKWWWWWWKWWWKKKKKWWWWWWK",
"...KWWWWWWWWWWWWKWWWWKKWWWWWWWWK",
"...KWWWWWWWWWWWWKKWWWWKKWWKWWWKK",
"...KWWWWWWWWWWWWWKWWWWWKKKKWWWK.",
"...KWWWKWWWKWWWKWKKWWWWWWWWWWKK.",
"....KWK.KWK.KWK.KWKKWWWWWWWWKK..",
".....K...K...K...K.KKKWWWWKKK...",
".....................KKKKKK....."
};
XPM

draw velmarok-32-16 <<'XPM'
/* XPM */
static char *velmarok_32_16[] = {
"32 32 8 1",
". c None",
"D c #404040",
"K c #000000",
"M c #808080",
"N c #800000",
"O c #808000",
"W c #FFFFFF",
"Y c #FFFF00",
"................................",
"...KKKKKKKKKKKKKKKKKKKK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWDDDDDDDDDDDDWWWK.........",
"...KWWWDDDDDDDDDDDDWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWMMMMMMMWWWWDDDDDWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWMMMMMMMMWWWDDDDDWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWMMMMMMWWWWWDDDDDWK.........",
"...KWWWWWWWWWWWWWWWWWWK.........",
"...KWWWWWWWWWWWWWWWWWOOOOOO.....",
"...KWMMMMMMMWWWWWWWOOOYYYYOOO...",
"...KWWWWWWWWWWWWWWOOYYYYYYYYOO..",
"...KWWWWWWWWWWWWWOOYYYYNNNNYYOO.",
"...KWMMMMMMMMWWWWOYYYYNNYYNYYYO.",
"...KWWWWWWWWWWWWOOYYYNNYYYYYYYOO",
"...KWWWWWWWWWWWWOYYYNNNNNYYYYYYO",
"...KWDDDDDWWWWWWOYYYYNNYYYYYYYYO",
"...KWDDDDDWWWWWWOYYYNNNNNYYYYYYO",
"...KWWWWWWWWWWWWOYYYYNNYYYYYYYYO",
"...KWWWWWWWWWWWWOOYYYYNNYYNYYYOO",
"...KWWWWWWWWWWWWWOYYYYYNNNNYYYO.",
"...KWWWKWWWKWWWKWOOYYYYYYYYYYOO.",
"....KWK.KWK.KWK.KWOOYYYYYYYYOO..",
".....K...K...K...K.OOOYYYYOOO...",
".....................OOOOOO....."
};
XPM

draw velmarok-16-16 <<'XPM'
/* XPM */
static char *velmarok_16_16[] = {
"16 16 8 1",
". c None",
"D c #404040",
"K c #000000",
"M c #808080",
"N c #800000",
"O c #808000",
"W c #FFFFFF",
"Y c #FFFF00",
".KKKKKKKKKKK....",
".KWWWWWWWWWK....",
".KWDDDDDDDWK....",
".KWWWWWWWWWK....",
".KWMMMMWDDWK....",
".KWWWWWWWWWK....",
".KWMMMMMOOOOOO..",
".KWWWWWOOYNNNOO.",
".KWMMMOOYNYYYYOO",
".KWWWWOYNNNNYYYO",
".KWWWWOYYNYYYYYO",
".KWDDDOYNNNNYYYO",
".KWWWWOYYNYYYYYO",
".KWKWKOOYYNNNYOO",
"..K.K.KOOYYYYOO.",
"........OOOOOO.."
};
XPM

# The slip's outline with its torn lower edge, its header bar, five item
# lines (article grey, amount dark) and the total, then the coin with its
# euro sign: a ring opened on the right by a wedge of the coin's colour, and
# two bars. The coordinates are those of the 32-pixel picture times eight.
cat >"$work/velmarok-256.mvg" <<'MVG'
stroke-linejoin miter
fill #FFFFFF stroke #000000 stroke-width 8
path 'M 28,12 L 180,12 L 180,228 L 166,244 L 152,228 L 138,244 L 124,228 L 110,244 L 96,228 L 82,244 L 68,228 L 54,244 L 40,228 L 28,240 Z'
stroke none
fill #404040 rectangle 60,36 148,52
fill #808080 rectangle 44,72 100,80
fill #404040 rectangle 132,72 164,80
fill #808080 rectangle 44,96 108,104
fill #404040 rectangle 132,96 164,104
fill #808080 rectangle 44,120 92,128
fill #404040 rectangle 132,120 164,128
fill #808080 rectangle 44,144 100,152
fill #808080 rectangle 44,168 108,176
fill #404040 rectangle 44,192 84,204
fill #FFFF00 stroke #808000 stroke-width 10
circle 188,188 188,130
fill none stroke #800000 stroke-width 11
circle 200,188 200,161
stroke none fill #FFFF00
polygon 200,188 226,156 234,170 234,206 226,220
fill #800000
rectangle 154,174 200,183
rectangle 154,192 196,201
MVG
convert -size 256x256 xc:none -draw "$(<"$work/velmarok-256.mvg")" -strip PNG32:velmarok-256-rgba.png
convert velmarok-256-rgba.png -resize 48x48 -strip PNG32:velmarok-48-rgba.png

# icotool takes each image's bit depth from its number of colours; the
# 256-pixel image goes in as PNG, as Windows expects an image that large.
icotool -c -o Velmarok.ico velmarok-32-2.png velmarok-32-16.png velmarok-16-16.png \
    velmarok-48-rgba.png --raw=velmarok-256-rgba.png
icotool -l Velmarok.ico
