#pragma once

// What the screen shows of a window's client area, read back from the
// screen as a user sees it.

#include "testsupport/Contrast.h"

#include <vector>
#include <windows.h>

namespace velmarok::win32::test {

class ScreenPixels {
public:
    // Empty where the screen could not be read.
    static ScreenPixels ofClientArea(HWND window);

    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

inline velmarok::test::Rgb rgbOf(COLORREF colour) {
    return {GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0};
}

} // namespace velmarok::win32::test
