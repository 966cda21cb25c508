#pragma once

// form1's input rule in the Qt window. Qt stamps its input with the time of
// the display's clock (the X server's on X11, the compositor's on Wayland),
// in milliseconds; the moment a box comes on the screen is taken on the
// program's steady clock and converted by the offset that form1's
// InputClock learns from every input.

#include <QObject>

#include <optional>

class QKeyEvent;
class QWidget;

namespace velmarok {

// Watches every input of the application from now on: learns the clock of
// its time stamps, and keeps a key that the keyboard repeats from every
// button (the window's and the boxes'). Fields still get repeated keys.
void watchTypedInput();

// Whether the keyboard repeats key: Qt says so, or the key was let go at
// the very moment it is pressed again, as a repeat's pair of events is
// stamped when Qt reads the two apart.
bool isRepeatedKey(const QKeyEvent& key);

// While it lives, box takes only the input that form1's rule gives a box:
// none before its window is exposed (after it was hidden, again), then
// only what was made after it, and no key that repeats. Behind the box the
// window takes none, as Qt blocks it behind a modal box.
class TypedAheadFilter : public QObject {
public:
    explicit TypedAheadFilter(QWidget& box);
    ~TypedAheadFilter() override;
    TypedAheadFilter(const TypedAheadFilter&) = delete;
    TypedAheadFilter& operator=(const TypedAheadFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drops(const QEvent& event) const;

    QWidget& box_;
    // On the steady clock, in milliseconds.
    std::optional<unsigned> shownAt_;
};

} // namespace velmarok
