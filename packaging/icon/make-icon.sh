#!/usr/bin/env bash
# Draws the program's icon, a receipt slip with a euro coin, and packs it into
# Velmarok.ico. The pictures are pixel maps written out below, so every run
# gives the same files: a 32x32 image in black and white (1 bit a pixel), and
# 32x32 and 16x16 images in the 16-colour palette (4 bits a pixel). "." is
# transparent; icotool turns it into the icon's mask.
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

# icotool takes each image's bit depth from its number of colours.
icotool -c -o Velmarok.ico velmarok-32-2.png velmarok-32-16.png velmarok-16-16.png
icotool -l Velmarok.ico
