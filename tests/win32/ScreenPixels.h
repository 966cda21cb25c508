#pragma once

// What the screen shows of a window's client area, read back from the
// screen as a user sees it, and the contrast of two colours as
// accessibility guidelines measure it.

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

// The relative luminance of a colour, 0 for black to 1 for white.
double luminance(COLORREF colour);
// From 1 : 1 for one colour to 21 : 1 for black on white.
double contrast(COLORREF a, COLORREF b);

} // namespace velmarok::win32::test
