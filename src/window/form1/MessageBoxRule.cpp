#include "window/form1/MessageBoxRule.h"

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
    return fits(measure(text), scrollableBoxSize(screen)) ? MessageBoxKind::Normal
                                                          : MessageBoxKind::Scrollable;
}

BoxSize scrollableBoxSize(BoxSize screen) {
    return {screen.width / 2, screen.height / 2};
}

} // namespace velmarok::form1
