#include "window/qt/TypedInput.h"

#include "window/form1/InputRule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <unordered_map>

namespace velmarok {
namespace {

form1::InputTime steadyNow() {
    using namespace std::chrono;
    return static_cast<form1::InputTime>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool isPress(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

class InputWatcher : public QObject {
public:
    const form1::InputClock& clock() const { return clock_; }

    bool isRepeated(const QKeyEvent& key) const {
        if (key.isAutoRepeat()) {
            return true;
        }
        // A key made by a program, not a keyboard, has no scan code, and one
        // sent to a window by another program no time stamp: neither tells
        // a repeat.
        const auto release = releasedAt_.find(key.nativeScanCode());
        return key.type() == QEvent::KeyPress && key.nativeScanCode() != 0 &&
               key.timestamp() != 0 && release != releasedAt_.end() &&
               release->second == static_cast<form1::InputTime>(key.timestamp());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseMove || isPress(*event)) &&
            static_cast<const QInputEvent&>(*event).timestamp() != 0) {
            const auto& input = static_cast<const QInputEvent&>(*event);
            clock_.observe(static_cast<form1::InputTime>(input.timestamp()), steadyNow());
        }
        if (event->type() == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            releasedAt_[key.nativeScanCode()] = static_cast<form1::InputTime>(key.timestamp());
        } else if (event->type() == QEvent::KeyPress &&
                   qobject_cast<QAbstractButton*>(watched) != nullptr &&
                   isRepeated(static_cast<const QKeyEvent&>(*event))) {
            return true;
        }
        return false;
    }

private:
    form1::InputClock clock_;
    // When each key (by its scan code) was last let go, on the input's clock.
    std::unordered_map<quint32, form1::InputTime> releasedAt_;
};

InputWatcher& watcher() {
    static InputWatcher* const watcher = [] {
        auto* made = new InputWatcher;
        made->setParent(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    return *watcher;
}

} // namespace

void watchTypedInput() {
    watcher();
}

bool isRepeatedKey(const QKeyEvent& key) {
    return watcher().isRepeated(key);
}

// The filter that was installed last sees an event first: the watcher, put
// in front again, sees every input, also what the box drops.
TypedAheadFilter::TypedAheadFilter(QWidget& box) : box_(box) {
    qApp->installEventFilter(this);
    qApp->installEventFilter(&watcher());
}

TypedAheadFilter::~TypedAheadFilter() {
    qApp->removeEventFilter(this);
}

// The box is on the screen from when the display says that its window is
// exposed (mapped, on X11) until it is hidden.
bool TypedAheadFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != nullptr && watched == box_.windowHandle() && event->type() == QEvent::Expose &&
        !shownAt_ && box_.windowHandle()->isExposed()) {
        shownAt_ = steadyNow();
    } else if (watched == &box_ && event->type() == QEvent::Hide) {
        shownAt_.reset();
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || !isPress(*event) || (widget != &box_ && !box_.isAncestorOf(widget))) {
        return false;
    }
    return drops(*event);
}

bool TypedAheadFilter::drops(const QEvent& event) const {
    const auto& input = static_cast<const QInputEvent&>(event);
    const bool repeated =
        (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) &&
        isRepeatedKey(static_cast<const QKeyEvent&>(event));
    // Input that a program makes carries no time stamp: it is made as it is
    // handled, after the box showed if it has.
    const bool stamped = input.timestamp() != 0;
    const std::optional<form1::InputTime> shownAt =
        !shownAt_ || !stamped ? shownAt_ : watcher().clock().inputTimeOf(*shownAt_);
    const form1::InputTime madeAt = stamped    ? static_cast<form1::InputTime>(input.timestamp())
                                    : shownAt_ ? *shownAt_ + 1
                                               : steadyNow();
    const form1::PressInput press{madeAt, repeated, true};
    return form1::inputOutcome(press, {true, true, shownAt}) == form1::InputOutcome::Dropped;
}

} // namespace velmarok
