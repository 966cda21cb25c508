#pragma once

// The font height at which a field of Form1 shows its whole text: the
// window's default font where the text fits in it, smaller where it would
// not (the rule is in form1/FontFit.h).

#include <string_view>
#include <windows.h>

namespace velmarok::win32 {

// The lfHeight, in wanted's sense of it, at which text fits the formatting
// rectangle of the edit control field; wanted's own where it fits already.
LONG fittingHeight(HWND field, HFONT wanted, std::wstring_view text);

} // namespace velmarok::win32
