#include "window/form1/MessageBoxRule.h"

#include <algorithm>

namespace velmarok::form1 {
namespace {

bool fits(BoxSize box, BoxSize room) {
    return box.width <= room.width && box.height <= room.height;
}

} // namespace

MessageBoxKind boxForLaidOutBox(std::string_view text, const LayOutBox& layOut, BoxSize screen) {
    if (text.size() > MAX_NORMAL_BOX_BYTES) {
        return MessageBoxKind::Scrollable;
    }
    const LaidOutBox box = layOut(text);
    return box.showsWholeText && fits(box.size, screen) ? MessageBoxKind::Normal
                                                        : MessageBoxKind::Scrollable;
}

MessageBoxKind boxForText(std::string_view text, const MeasureNarrowest& measure, BoxSize screen) {
    if (text.size() > MAX_NORMAL_BOX_BYTES) {
        return MessageBoxKind::Scrollable;
    }
    return fits(measure(text), boxRoom(screen)) ? MessageBoxKind::Normal
                                                : MessageBoxKind::Scrollable;
}

BoxSize boxRoom(BoxSize screen) {
    return {screen.width / 2, screen.height / 2};
}

BoxSize scrollableBoxSize(BoxSize screen, BoxSize text, BoxSize around) {
    const BoxSize room = boxRoom(screen);
    // A text that scrolls gets all the room: more of it in view at once.
    if (text.height + around.height > room.height) {
        return room;
    }
    return {std::min(text.width + around.width, room.width),
            std::min(text.height + around.height, room.height)};
}

} // namespace velmarok::form1
