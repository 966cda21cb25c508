#include "window/form1/InputRule.h"

namespace velmarok::form1 {

InputOutcome inputOutcome(const PressInput& input, const InputScene& scene) {
    if (input.autoRepeat) {
        return InputOutcome::Dropped;
    }
    if (scene.boxOpen) {
        // Made at the moment the box showed is not made after reading it.
        const bool madeAfterShown =
            scene.boxShownAt.has_value() && isAfter(input.madeAt, *scene.boxShownAt);
        return input.forBox && madeAfterShown ? InputOutcome::Acts : InputOutcome::Dropped;
    }
    return scene.evaluating ? InputOutcome::Waits : InputOutcome::Acts;
}

void InputClock::observe(InputTime madeAt, InputTime receivedAt) {
    const InputTime delay = receivedAt - madeAt;
    if (!offset_ || isAfter(*offset_, delay)) {
        offset_ = delay;
    }
}

std::optional<InputTime> InputClock::inputTimeOf(InputTime at) const {
    if (!offset_) {
        return std::nullopt;
    }
    return static_cast<InputTime>(at - *offset_);
}

} // namespace velmarok::form1
