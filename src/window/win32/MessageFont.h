#pragma once

// The font of the system's own dialogs and message boxes, which the window
// takes as its default and the boxes show their text in.

#include <memory>
#include <type_traits>
#include <windows.h>

namespace velmarok::win32 {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// At dpi; the caller deletes it.
HFONT createMessageFont(UINT dpi);

} // namespace velmarok::win32
