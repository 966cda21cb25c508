#include "window/qt/MessageBox.h"

#include "window/form1/Form1Layout.h"
#include "window/form1/MessageBoxRule.h"
#include "window/qt/TypedInput.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringTokenizer>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace velmarok {
namespace {

const QString MESSAGE_TITLE = QString::fromLatin1(
    form1::APPLICATION_NAME.data(), static_cast<qsizetype>(form1::APPLICATION_NAME.size()));

QRect availableScreenArea(const QWidget* parent) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

form1::BoxSize boxSizeOf(const QSize& size) {
    return {size.width(), size.height()};
}

// What the window manager puts around box. Until the box is first shown
// the platform may not know its frame; the box gets the frame that its
// parent has.
QSize frameAround(const QWidget& box) {
    const QWidget* parent = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    const QSize parentFrame =
        parent != nullptr ? parent->frameGeometry().size() - parent->size() : QSize(0, 0);
    const QMargins own =
        box.windowHandle() != nullptr ? box.windowHandle()->frameMargins() : QMargins();
    return parentFrame.expandedTo({own.left() + own.right(), own.top() + own.bottom()});
}

// Places box, frame and all, centred over its parent's window and within the
// screen.
void centreOverParent(QWidget& box) {
    const QWidget* parent = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const QRect parentFrame = parent->frameGeometry();
    const QSize boxFrame = box.size() + frameAround(box);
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

// What a screen reader calls the text area. Short: the message itself is
// the area's text, which the reader says once, and line by line as the
// caret moves through it.
const QString MESSAGE_LABEL = QStringLiteral("Melding");

// The scrollable box tells a screen reader that it is an alert, titled
// "Velmarok"; its message is the text area's text, not repeated as the
// box's description.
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

// The message box, as it is measured and as it is shown.
std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const QString& text) {
    auto box = std::make_unique<CentredBox<QMessageBox>>(QMessageBox::NoIcon, MESSAGE_TITLE, text,
                                                         QMessageBox::Ok, parent, FIXED_DIALOG);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

// Whether the box's label shows all of text: each word within its width,
// where a label that wraps only at blanks cuts it off, and every line
// within its height, as the label itself lays its text out.
bool showsWholeText(const QMessageBox& box, const QString& text) {
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    const auto label = std::ranges::find_if(
        labels, [&text](const QLabel* candidate) { return candidate->text() == text; });
    if (label == labels.end()) {
        return false;
    }
    const QFontMetrics metrics((*label)->font());
    const int room = (*label)->contentsRect().width();
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s")));
    return std::ranges::all_of(
               words,
               [&](const QString& word) { return metrics.horizontalAdvance(word) <= room; }) &&
           (*label)->heightForWidth((*label)->width()) <= (*label)->height();
}

void ignoreAccessibilityUpdate(QAccessibleEvent* /*event*/) {}

// Qt lays a message box out only as the box is shown, and publishes none of
// its rules for it (where it wraps, how wide a word may grow): so the box is
// shown once where no screen shows it, not modal, measured and closed. What
// it would tell a screen reader meanwhile is dropped: only the box that is
// seen is read out.
form1::LaidOutBox laidOutBox(QWidget* parent, const QString& text) {
    const std::unique_ptr<QMessageBox> box = messageBox(parent, text);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    const QAccessible::UpdateHandler handler =
        QAccessible::installUpdateHandler(ignoreAccessibilityUpdate);
    box->show();
    const form1::LaidOutBox laidOut{boxSizeOf(box->size() + frameAround(*box)),
                                    showsWholeText(*box, text)};
    box->hide();
    QAccessible::installUpdateHandler(handler);
    return laidOut;
}

form1::MessageBoxKind boxFor(QWidget* parent, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return form1::boxForLaidOutBox(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
        [&](std::string_view /*measured*/) { return laidOutBox(parent, text); },
        boxSizeOf(availableScreenArea(parent).size()));
}

void showInMessageBox(QWidget* parent, const QString& text) {
    const std::unique_ptr<QMessageBox> box = messageBox(parent, text);
    box->setWindowModality(Qt::ApplicationModal);
    const TypedAheadFilter filter(*box);
    box->exec();
}

// The size of text as area lays it out within width, its document margins
// included: each line break ends a block, and a block wraps anywhere. Once
// the lines are higher than maxHeight the rest is not laid out (the area
// scrolls then), so a megabyte is not measured to the end.
QSize laidOutText(const QPlainTextEdit& area, const QString& text, int width, int maxHeight) {
    const qreal margin = area.document()->documentMargin();
    // The area keeps a caret's width beside its lines.
    const qreal lineWidth = width - 2 * margin - area.cursorWidth();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    qreal height = 2 * margin;
    qreal widest = 0;
    for (const QStringView block : QStringTokenizer(text, u'\n')) {
        QTextLayout layout(block.toString(), area.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && height <= maxHeight;
             line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        if (height > maxHeight) {
            break;
        }
    }
    return {static_cast<int>(std::ceil(widest + 2 * margin)) + area.cursorWidth(),
            // The area scrolls unless it has a pixel more than that.
            static_cast<int>(std::ceil(height)) + 1};
}

// Sizes box by form1's rule: just big enough for its message, at most the
// room, with a scroll bar beside the text only where it scrolls.
void sizeScrollableBox(QDialog& box, const QPlainTextEdit& message, const QWidget& buttons,
                       const QString& text) {
    const form1::BoxSize screen = boxSizeOf(availableScreenArea(box.parentWidget()).size());
    const form1::BoxSize room = form1::boxRoom(screen);
    const QMargins margins = box.layout()->contentsMargins();
    const int scrollBar =
        message.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &message);
    const int belowText = box.layout()->spacing() + buttons.sizeHint().height();
    const form1::BoxSize around{margins.left() + margins.right(),
                                margins.top() + margins.bottom() + belowText};
    const QSize measured = laidOutText(message, text, room.width - around.width - scrollBar,
                                       room.height - around.height);
    const bool scrolls = measured.height() > room.height - around.height;
    const form1::BoxSize size = form1::scrollableBoxSize(
        screen, {std::max(measured.width(), buttons.sizeHint().width()), measured.height()},
        {around.width + (scrolls ? scrollBar : 0), around.height});
    box.setFixedSize(size.width, size.height);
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

    auto* message = new QPlainTextEdit(&box);
    message->setReadOnly(true);
    // A caret that the keys move: it shows where the focus is, pages and
    // lines through the text, and tells a screen reader the line it is on.
    message->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    message->setFrameShape(QFrame::NoFrame);
    message->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Trying word boundaries first takes quadratic time on a line without a
    // space: minutes for a megabyte.
    message->setWordWrapMode(QTextOption::WrapAnywhere);
    message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message->setPlainText(text);
    message->setAccessibleName(MESSAGE_LABEL);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Return, which the text passes on, presses OK wherever the focus is.
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(message);
    layout->addWidget(buttons);

    sizeScrollableBox(box, *message, *buttons, text);
    // The keys that read a long text act in the text; Tab goes to OK.
    message->setFocus();
    const TypedAheadFilter filter(box);
    box.exec();
}

} // namespace

void showMessage(QWidget* parent, const QString& text) {
    if (boxFor(parent, text) == form1::MessageBoxKind::Normal) {
        showInMessageBox(parent, text);
        return;
    }
    showInTextArea(parent, text);
}

} // namespace velmarok
