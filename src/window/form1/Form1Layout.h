#pragma once

// The layout of Form1, written once for every toolkit: each window builds its
// controls from this table and converts twips to its own pixels.
//
// Positions and sizes are in twips, 1/1440 inch, from the top-left corner of
// the client area. Captions are UTF-8. Each row is keyed by its ControlId; a
// text field's row also names the model's field it shows, the label in its
// row that names it, and what a screen reader says beside that name. The
// table is checked when it is compiled, so a window built from it cannot miss
// a control or bind a field twice.

#include "calculator/CalculatorModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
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

// The controls of Form1, in the order of the table's rows.
enum class ControlId {
    Command1,
    Label1,
    Text1,
    Label6,
    Text2,
    Label4,
    Text3,
    Label7,
    Text4,
    Label2,
    Text5,
    Label3,
    Text6,
    Label5,
    Text7,
    Line1,
};

inline constexpr std::size_t CONTROL_COUNT = 16;
inline constexpr std::size_t FIELD_COUNT = 7;

constexpr std::size_t rowOf(ControlId id) {
    return static_cast<std::size_t>(id);
}

// What a text field's row adds: the model's field that it shows, the label
// that names it, and the description a screen reader gives beside the name
// (empty where the name says enough).
struct FieldBinding {
    FieldId field;
    ControlId caption;
    std::string_view description;
};

struct ControlLayout {
    ControlId id;
    // The control's name in the window, for those who inspect it.
    std::string_view name;
    ControlKind kind;
    std::string_view caption;
    TwipsRect area;
    ControlFont font;
    int tabIndex;
    bool enabled;
    std::optional<FieldBinding> binding;
};

struct FontLayout {
    std::string_view face;
    int pointSize;
    int weight;
};

// The program's name, which titles every box it shows; ASCII, so that each
// toolkit can spell it in its own characters.
inline constexpr std::string_view APPLICATION_NAME = "Velmarok";
inline constexpr std::string_view WINDOW_CAPTION = "Velmarok bon calculator";
inline constexpr TwipsRect CLIENT_AREA{0, 0, 4065, 5100};
inline constexpr FontLayout CAPTION_FONT{"MS Sans Serif", 12, 700};

// The line runs from (120, 4320) to (3960, 4320): its area has no height, and
// each toolkit draws its thinnest solid line along the top edge. It takes no
// focus and has no tab index.
inline constexpr int NO_TAB_INDEX = -1;

namespace rows {

using enum ControlId;
using enum ControlKind;
using enum ControlFont;

constexpr ControlLayout label(ControlId id, std::string_view name, std::string_view caption,
                              TwipsRect area, int tabIndex) {
    return {id, name, Label, caption, area, Caption, tabIndex, true, std::nullopt};
}

constexpr ControlLayout field(ControlId id, std::string_view name, TwipsRect area, int tabIndex,
                              bool enabled, FieldBinding binding) {
    return {id, name, TextField, "", area, WindowDefault, tabIndex, enabled, binding};
}

inline constexpr std::array<ControlLayout, CONTROL_COUNT> CONTROLS{{
    {Command1,
     "Command1",
     PushButton,
     "Open BON.TXT en bepaal het totaal!",
     {120, 120, 3855, 495},
     WindowDefault,
     0,
     true,
     std::nullopt},
    label(Label1, "Label1", "Totaalbedrag bon:", {120, 840, 2295, 375}, 2),
    field(Text1, "Text1", {2520, 840, 1455, 375}, 1, false, {FieldId::Text1, Label1, ""}),
    label(Label6, "Label6", "BTW (Mw.St.) 16%:", {120, 1320, 2415, 375}, 12),
    field(Text2, "Text2", {2520, 1320, 1455, 375}, 11, true,
          {FieldId::Text2, Label6, "BTW over het totaalbedrag van de bon"}),
    label(Label4, "Label4", "Verzendkosten:", {120, 2040, 2295, 375}, 9),
    field(Text3, "Text3", {2520, 2040, 1455, 375}, 6, true, {FieldId::Text3, Label4, ""}),
    label(Label7, "Label7", "BTW (Mw.St.) 16%:", {120, 2520, 2415, 375}, 14),
    field(Text4, "Text4", {2520, 2520, 1455, 375}, 13, true,
          {FieldId::Text4, Label7, "BTW over de verzendkosten"}),
    label(Label2, "Label2", "Gekregen korting:", {120, 3240, 2295, 375}, 3),
    field(Text5, "Text5", {2520, 3240, 1455, 375}, 4, true, {FieldId::Text5, Label2, ""}),
    label(Label3, "Label3", "BTW (Mw.St.) 16%:", {120, 3720, 2415, 375}, 5),
    field(Text6, "Text6", {2520, 3720, 1455, 375}, 7, true,
          {FieldId::Text6, Label3, "BTW over de gekregen korting"}),
    label(Label5, "Label5", "Te betalen:", {240, 4560, 2295, 375}, 10),
    field(Text7, "Text7", {2520, 4560, 1455, 375}, 8, true, {FieldId::Text7, Label5, ""}),
    {Line1,
     "Line1",
     Line,
     "",
     {120, 4320, 3840, 0},
     WindowDefault,
     NO_TAB_INDEX,
     true,
     std::nullopt},
}};

} // namespace rows

using rows::CONTROLS;

constexpr const ControlLayout& layoutOf(ControlId id) {
    return CONTROLS[rowOf(id)];
}

// The text field that shows field.
constexpr ControlId controlOf(FieldId field) {
    const auto* row = std::ranges::find_if(CONTROLS, [field](const ControlLayout& layout) {
        return layout.binding && layout.binding->field == field;
    });
    return row->id;
}

// The button and the enabled fields take the focus; labels, the line and a
// disabled field never do.
constexpr bool takesFocus(const ControlLayout& layout) {
    return layout.tabIndex != NO_TAB_INDEX && layout.enabled &&
           (layout.kind == ControlKind::PushButton || layout.kind == ControlKind::TextField);
}

inline constexpr std::size_t FOCUS_COUNT = static_cast<std::size_t>(std::ranges::count_if(
    CONTROLS, [](const ControlLayout& layout) { return takesFocus(layout); }));

// The controls that take the focus, in the order Tab visits them; the focus
// starts on the first.
inline constexpr std::array<ControlId, FOCUS_COUNT> FOCUS_ORDER = [] {
    std::array<ControlLayout, CONTROL_COUNT> sorted = CONTROLS;
    std::ranges::sort(sorted, {}, &ControlLayout::tabIndex);
    std::array<ControlId, FOCUS_COUNT> order{};
    std::size_t next = 0;
    for (const ControlLayout& layout : sorted) {
        if (takesFocus(layout)) {
            order[next++] = layout.id;
        }
    }
    return order;
}();

namespace checks {

constexpr bool rowsFollowTheirIds() {
    for (std::size_t row = 0; row < CONTROLS.size(); ++row) {
        if (rowOf(CONTROLS[row].id) != row) {
            return false;
        }
    }
    return true;
}

// Text fields, and only they, are bound; each to a label of the table.
constexpr bool fieldsAreBoundToLabels() {
    for (const ControlLayout& layout : CONTROLS) {
        const bool field = layout.kind == ControlKind::TextField;
        if (field != layout.binding.has_value()) {
            return false;
        }
        if (field && layoutOf(layout.binding->caption).kind != ControlKind::Label) {
            return false;
        }
    }
    return true;
}

// Each FieldId is shown by exactly one field, which has its name, and each
// label names at most one field.
constexpr bool everyFieldIsShownOnce() {
    std::array<int, FIELD_COUNT> shown{};
    std::array<int, CONTROL_COUNT> naming{};
    for (const ControlLayout& layout : CONTROLS) {
        if (layout.binding) {
            ++shown[static_cast<std::size_t>(layout.binding->field)];
            ++naming[rowOf(layout.binding->caption)];
            constexpr std::array<std::string_view, FIELD_COUNT> NAMES{
                "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"};
            if (NAMES[static_cast<std::size_t>(layout.binding->field)] != layout.name) {
                return false;
            }
        }
    }
    return std::ranges::all_of(shown, [](int count) { return count == 1; }) &&
           std::ranges::all_of(naming, [](int count) { return count <= 1; });
}

constexpr bool tabIndicesAreDistinct() {
    for (const ControlLayout& a : CONTROLS) {
        for (const ControlLayout& b : CONTROLS) {
            if (a.id != b.id && a.tabIndex != NO_TAB_INDEX && a.tabIndex == b.tabIndex) {
                return false;
            }
        }
    }
    return true;
}

static_assert(CONTROLS.size() == rowOf(ControlId::Line1) + 1, "a row for every control");
static_assert(rowsFollowTheirIds(), "each row stands at its ControlId");
static_assert(fieldsAreBoundToLabels(), "each text field is bound and named by a label");
static_assert(everyFieldIsShownOnce(), "each FieldId has one field of its name");
static_assert(tabIndicesAreDistinct(), "no two controls share a tab index");
static_assert(FOCUS_ORDER.front() == ControlId::Command1, "the focus starts on Command1");

} // namespace checks

} // namespace velmarok::form1
