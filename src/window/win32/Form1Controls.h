#pragma once

// How the Win32 Form1 names its controls to anyone outside it, tests
// included: each control's id is its row in the layout table plus
// FIRST_CONTROL_ID, so the window and a test find a control from its
// ControlId.

#include "window/form1/Form1Layout.h"

#include <cstddef>
#include <optional>

namespace velmarok::win32 {

inline constexpr wchar_t FORM1_CLASS[] = L"VelmarokForm1";

// The control that holds a box's text: the system's message box gives its
// text this id, and the program's scrollable box does the same.
inline constexpr int MESSAGE_TEXT_ID = 0xFFFF;

// The controls of the progress box; its Stoppen is IDCANCEL, which Escape
// and the close button send.
inline constexpr int PROGRESS_LINE_ID = 0xFFF0;
inline constexpr int PROGRESS_BAR_ID = 0xFFF1;
inline constexpr int PROGRESS_BYTES_ID = 0xFFF2;

// Above IDOK and IDCANCEL, which the dialog manager sends for Return and
// Escape.
inline constexpr int FIRST_CONTROL_ID = 100;

constexpr int controlId(form1::ControlId id) {
    return FIRST_CONTROL_ID + static_cast<int>(form1::rowOf(id));
}

// The control whose id is id, if it is one of Form1's.
constexpr std::optional<form1::ControlId> controlOfId(int id) {
    if (id < FIRST_CONTROL_ID || id >= FIRST_CONTROL_ID + static_cast<int>(form1::CONTROL_COUNT)) {
        return std::nullopt;
    }
    return static_cast<form1::ControlId>(id - FIRST_CONTROL_ID);
}

} // namespace velmarok::win32
