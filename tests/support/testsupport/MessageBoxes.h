#pragma once

// Answers the modal boxes that the code under test opens. A timer looks for
// the application's active modal widget (a long reading's progress box is
// left alone); the test may inspect each box while it is open, and then the
// box is closed with its OK button, so the code that opened it goes on.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace velmarok::test {

// What a message box shows, read through the public API of either kind.
struct BoxContents {
    QString title;
    QString text;
    QStringList buttons;
    bool okIsDefault = false;
    bool hasIcon = false;
    bool plainText = false;
};

BoxContents readBox(QWidget& box);

class ModalAnswerer : public QObject {
public:
    using Inspect = std::function<void(QWidget& box)>;

    explicit ModalAnswerer(Inspect inspect = {});

    const QList<BoxContents>& boxes() const { return boxes_; }

private:
    void answer();

    Inspect inspect_;
    QTimer timer_;
    QList<BoxContents> boxes_;
};

} // namespace velmarok::test
