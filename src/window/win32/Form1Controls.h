#pragma once

// How the Win32 Form1 names its controls to anyone outside it, tests
// included: each control's id is its row in the layout table plus
// FIRST_CONTROL_ID, so the window and a test find a control from its name.

#include "window/form1/Form1Layout.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmarok::win32 {

inline constexpr wchar_t FORM1_CLASS[] = L"VelmarokForm1";

// Above IDOK and IDCANCEL, which the dialog manager sends for Return and
// Escape.
inline constexpr int FIRST_CONTROL_ID = 100;

constexpr int controlId(std::size_t row) {
    return FIRST_CONTROL_ID + static_cast<int>(row);
}

constexpr std::optional<int> controlId(std::string_view name) {
    for (std::size_t row = 0; row < form1::CONTROLS.size(); ++row) {
        if (form1::CONTROLS[row].name == name) {
            return controlId(row);
        }
    }
    return std::nullopt;
}

} // namespace velmarok::win32
