#pragma once

// What a screen reader says once an evaluation has ended, while the focus is
// still on the button: the receipt total with its caption, as
// "Totaalbedrag bon: 31,47". Text1 never takes the focus, so without this a
// user who cannot see it would never hear the total.

#include "window/form1/Form1Layout.h"

#include <string>
#include <string_view>

namespace velmarok::form1 {

// Nothing where there is no total to tell.
inline std::string totalAnnouncement(std::string_view total) {
    if (total.empty()) {
        return {};
    }
    return std::string(layoutOf(ControlId::Label1).caption) + " " + std::string(total);
}

} // namespace velmarok::form1
