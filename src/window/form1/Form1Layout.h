#pragma once

// The layout of Form1, written once for every toolkit: each window builds its
// controls from this table and converts twips to its own pixels.
//
// Positions and sizes are in twips, 1/1440 inch, from the top-left corner of
// the client area. Captions are UTF-8.

#include <array>
#include <string_view>

namespace velmarok::form1 {

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

enum class ControlKind { PushButton, Label, TextField, Line };

// Labels use the caption font; the button and the fields set none and take
// the window's default.
enum class ControlFont { WindowDefault, Caption };

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;
    TwipsRect area;
    ControlFont font;
    int tabIndex;
    bool enabled;
};

struct FontLayout {
    std::string_view face;
    int pointSize;
    int weight;
};

inline constexpr std::string_view WINDOW_CAPTION = "Velmarok bon calculator";
inline constexpr TwipsRect CLIENT_AREA{0, 0, 4065, 5100};
inline constexpr FontLayout CAPTION_FONT{"MS Sans Serif", 12, 700};

// The line runs from (120, 4320) to (3960, 4320): its area has no height, and
// each toolkit draws its thinnest solid line along the top edge. It takes no
// focus and has no tab index.
inline constexpr int NO_TAB_INDEX = -1;

using enum ControlKind;
using enum ControlFont;

inline constexpr std::array<ControlLayout, 16> CONTROLS{{
    {"Command1",
     PushButton,
     "Open BON.TXT en bepaal het totaal!",
     {120, 120, 3855, 495},
     WindowDefault,
     0,
     true},
    {"Label1", Label, "Totaalbedrag bon:", {120, 840, 2295, 375}, Caption, 2, true},
    {"Text1", TextField, "", {2520, 840, 1455, 375}, WindowDefault, 1, false},
    {"Label6", Label, "BTW (Mw.St.) 16%:", {120, 1320, 2415, 375}, Caption, 12, true},
    {"Text2", TextField, "", {2520, 1320, 1455, 375}, WindowDefault, 11, true},
    {"Label4", Label, "Verzendkosten:", {120, 2040, 2295, 375}, Caption, 9, true},
    {"Text3", TextField, "", {2520, 2040, 1455, 375}, WindowDefault, 6, true},
    {"Label7", Label, "BTW (Mw.St.) 16%:", {120, 2520, 2415, 375}, Caption, 14, true},
    {"Text4", TextField, "", {2520, 2520, 1455, 375}, WindowDefault, 13, true},
    {"Label2", Label, "Gekregen korting:", {120, 3240, 2295, 375}, Caption, 3, true},
    {"Text5", TextField, "", {2520, 3240, 1455, 375}, WindowDefault, 4, true},
    {"Label3", Label, "BTW (Mw.St.) 16%:", {120, 3720, 2415, 375}, Caption, 5, true},
    {"Text6", TextField, "", {2520, 3720, 1455, 375}, WindowDefault, 7, true},
    {"Label5", Label, "Te betalen:", {240, 4560, 2295, 375}, Caption, 10, true},
    {"Text7", TextField, "", {2520, 4560, 1455, 375}, WindowDefault, 8, true},
    {"Line1", Line, "", {120, 4320, 3840, 0}, WindowDefault, NO_TAB_INDEX, true},
}};

// Each field with the label in its row, which names it.
struct FieldCaption {
    std::string_view field;
    std::string_view label;
};

inline constexpr std::array<FieldCaption, 7> FIELD_CAPTIONS{{
    {"Text1", "Label1"},
    {"Text2", "Label6"},
    {"Text3", "Label4"},
    {"Text4", "Label7"},
    {"Text5", "Label2"},
    {"Text6", "Label3"},
    {"Text7", "Label5"},
}};

// What a screen reader says beside a field's name: the three VAT fields
// share one caption, and only this tells whose VAT each holds.
struct FieldDescription {
    std::string_view field;
    std::string_view description;
};

inline constexpr std::array<FieldDescription, 3> FIELD_DESCRIPTIONS{{
    {"Text2", "BTW over het totaalbedrag van de bon"},
    {"Text4", "BTW over de verzendkosten"},
    {"Text6", "BTW over de gekregen korting"},
}};

} // namespace velmarok::form1
