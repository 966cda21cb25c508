#include "window/form1/FontFit.h"

#include <algorithm>

namespace velmarok::form1 {

int fittingSize(int wanted, const std::function<bool(int size)>& fitsAt) {
    const int smallest = std::min(wanted, SMALLEST_FONT_PIXELS);
    int size = wanted;
    // Widths grow with the size, but not strictly (hinting rounds them), so
    // each size is tried down from the wanted one.
    while (size > smallest && !fitsAt(size)) {
        --size;
    }
    return size;
}

} // namespace velmarok::form1
