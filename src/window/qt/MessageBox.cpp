#include "window/qt/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace velmarok {
namespace {

const QString MESSAGE_TITLE = QStringLiteral("Velmarok");

// Longer texts are not measured: they never fit a message box.
constexpr qsizetype MAX_BOX_LENGTH = 2000;

// What a message box and the window manager's frame take around the text.
constexpr int BOX_MARGIN = 60;

QRect availableScreenArea(const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// A message box wraps its text at word boundaries within about half the
// screen's width, and widens to its longest word. The text fits when that
// word fits the screen and the lines take at most half its height; words of
// a hundred letters do on any screen of 800 pixels or more.
bool fitsMessageBox(const QString& text, const QRect& screenArea) {
    if (text.size() > MAX_BOX_LENGTH) {
        return false;
    }
    const int wrapWidth = std::min(screenArea.width() / 2, 500);
    const QRect needed = QFontMetrics(QApplication::font("QMessageBox"))
                             .boundingRect(QRect(0, 0, wrapWidth, std::numeric_limits<int>::max()),
                                           Qt::TextWordWrap, text);
    return needed.width() <= screenArea.width() - BOX_MARGIN &&
           needed.height() <= screenArea.height() / 2;
}

// Places box, frame and all, centred over its parent's window and within the
// screen. The box's frame is not known before it is first shown; the window
// manager gives it the frame that the parent has.
void centreOverParent(QWidget& box) {
    const QWidget* parent = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const QRect parentFrame = parent->frameGeometry();
    const QSize frame = parentFrame.size() - parent->size();
    const QSize boxFrame = box.size() + frame;
    const QRect screenArea = availableScreenArea(parent);
    const int left = parentFrame.left() + (parentFrame.width() - boxFrame.width()) / 2;
    const int top = parentFrame.top() + (parentFrame.height() - boxFrame.height()) / 2;
    const QPoint topLeft(
        std::clamp(left, screenArea.left(),
                   std::max(screenArea.left(), screenArea.right() + 1 - boxFrame.width())),
        std::clamp(top, screenArea.top(),
                   std::max(screenArea.top(), screenArea.bottom() + 1 - boxFrame.height())));
    // Until the box is mapped, Qt knows no frame around it and places its
    // client area where the frame is to begin.
    box.move(topLeft + (parent->geometry().topLeft() - parentFrame.topLeft()));
}

// A box that centres itself once it has its size, which a message box takes
// only as it is shown: Qt's own placement leaves it a title bar's height too
// high under a window manager.
template <class Box> class CentredBox : public Box {
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent* event) override {
        Box::showEvent(event);
        centreOverParent(*this);
    }
};

void showInMessageBox(QWidget* parent, const QString& text) {
    CentredBox<QMessageBox> box(QMessageBox::NoIcon, MESSAGE_TITLE, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showInTextArea(QWidget* parent, const QString& text) {
    CentredBox<QDialog> box(parent);
    box.setWindowTitle(MESSAGE_TITLE);
    box.setWindowModality(Qt::ApplicationModal);

    auto* message = new QPlainTextEdit(&box);
    message->setReadOnly(true);
    message->setFrameShape(QFrame::NoFrame);
    message->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Trying word boundaries first takes quadratic time on a line without a
    // space: minutes for a megabyte.
    message->setWordWrapMode(QTextOption::WrapAnywhere);
    message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message->setPlainText(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(message);
    layout->addWidget(buttons);

    const QRect screenArea = availableScreenArea(parent);
    box.resize(screenArea.width() / 2, screenArea.height() / 2);
    box.exec();
}

} // namespace

void showMessage(QWidget* parent, const QString& text) {
    if (fitsMessageBox(text, availableScreenArea(parent))) {
        showInMessageBox(parent, text);
        return;
    }
    showInTextArea(parent, text);
}

} // namespace velmarok
