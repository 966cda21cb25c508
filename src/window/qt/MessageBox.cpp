#include "window/qt/MessageBox.h"

#include "window/form1/Form1Layout.h"
#include "window/form1/MessageBoxRule.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace velmarok {
namespace {

const QString MESSAGE_TITLE = QString::fromLatin1(
    form1::APPLICATION_NAME.data(), static_cast<qsizetype>(form1::APPLICATION_NAME.size()));

// What the window manager's frame and the style take around a box's text.
constexpr int BOX_MARGIN = 60;

QRect availableScreenArea(const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// What Qt's message box allows its text on a screen of this size: it wraps
// beyond half the screen's width (at most 500 pixels), and grows to its
// longest word up to the screen's width less 480 pixels (at most 1000; all
// of a screen of 1024 pixels or less). Its margins, the frame's and a little
// more for the style come off both widths.
form1::NormalBoxLimits normalBoxLimits(const QRect& screenArea, const QFontMetrics& metrics) {
    const int screenWidth = screenArea.width();
    const int hardLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int softLimit = std::min(screenWidth / 2, 500);
    const QStyle* style = QApplication::style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                        style->pixelMetric(QStyle::PM_LayoutRightMargin) +
                        2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + BOX_MARGIN;
    return {softLimit - margins, hardLimit - margins, screenArea.height() / 2,
            metrics.lineSpacing()};
}

form1::MessageBoxKind boxFor(const QString& text, const QRect& screenArea) {
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const QByteArray utf8 = text.toUtf8();
    return form1::boxFor(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
        [&metrics](std::string_view part) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
        },
        normalBoxLimits(screenArea, metrics));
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

// A box is a dialog of a fixed size: the window manager offers it no
// maximise and no minimise (minimising a box would hide the window with it).
constexpr Qt::WindowFlags FIXED_DIALOG =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The object name by which the scrollable box is known to the factory below.
const QString SCROLLABLE_BOX = QStringLiteral("velmarokScrollableBox");

// The scrollable box tells a screen reader what a message box tells it: that
// it is an alert, titled "Velmarok", with the message as its description.
class ScrollableBoxAccessible : public QAccessibleWidget {
public:
    explicit ScrollableBoxAccessible(QWidget* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}
};

QAccessibleInterface* scrollableBoxAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (className != QLatin1String("QDialog") || widget == nullptr ||
        widget->objectName() != SCROLLABLE_BOX) {
        return nullptr;
    }
    return new ScrollableBoxAccessible(widget);
}

void showInMessageBox(QWidget* parent, const QString& text) {
    CentredBox<QMessageBox> box(QMessageBox::NoIcon, MESSAGE_TITLE, text, QMessageBox::Ok, parent,
                                FIXED_DIALOG);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showInTextArea(QWidget* parent, const QString& text) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(scrollableBoxAccessible);
        return true;
    }();
    static_cast<void>(factoryInstalled);

    CentredBox<QDialog> box(parent, FIXED_DIALOG);
    box.setObjectName(SCROLLABLE_BOX);
    box.setWindowTitle(MESSAGE_TITLE);
    box.setWindowModality(Qt::ApplicationModal);
    box.setAccessibleDescription(text);

    auto* message = new QPlainTextEdit(&box);
    message->setReadOnly(true);
    message->setFrameShape(QFrame::NoFrame);
    message->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Trying word boundaries first takes quadratic time on a line without a
    // space: minutes for a megabyte.
    message->setWordWrapMode(QTextOption::WrapAnywhere);
    message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message->setPlainText(text);
    // Named by its text, as a message box's label is.
    message->setAccessibleName(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(message);
    layout->addWidget(buttons);

    const QRect screenArea = availableScreenArea(parent);
    box.setFixedSize(screenArea.width() / 2, screenArea.height() / 2);
    box.exec();
}

} // namespace

void showMessage(QWidget* parent, const QString& text) {
    if (boxFor(text, availableScreenArea(parent)) == form1::MessageBoxKind::Normal) {
        showInMessageBox(parent, text);
        return;
    }
    showInTextArea(parent, text);
}

} // namespace velmarok
