// How a message is shown: exactly, as plain text, always in a box that fits
// the screen and shows all of it, and read out to a screen reader.

#include "window/qt/MessageBox.h"

#include "testsupport/MessageBoxes.h"
#include "window/form1/MessageBoxRule.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <limits>
#include <utility>

using velmarok::showMessage;
using velmarok::test::BoxContents;
using velmarok::test::ModalAnswerer;

namespace {

BoxContents showAndAnswer(const QString& text, ModalAnswerer::Inspect inspect = {}) {
    ModalAnswerer answerer(std::move(inspect));
    showMessage(nullptr, text);
    return answerer.boxes().value(0);
}

// A message box shows the whole of text: its label holds the text wrapped at
// its blanks and line breaks, and the box lies on the screen.
void checkShowsAllOf(QMessageBox& box, const QString& text) {
    QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[ \\n]")))) {
        QVERIFY2(metrics.horizontalAdvance(word) <= room.width(),
                 qPrintable(QStringLiteral("a word of %1 pixels in a label of %2")
                                .arg(metrics.horizontalAdvance(word))
                                .arg(room.width())));
    }
    const QRect needed = metrics.boundingRect(
        QRect(0, 0, room.width(), std::numeric_limits<int>::max()), Qt::TextWordWrap, text);
    QVERIFY2(needed.height() <= room.height(),
             qPrintable(QStringLiteral("%1 pixels of text in a label of %2")
                            .arg(needed.height())
                            .arg(room.height())));
}

// The box offers neither maximise nor minimise, and keeps its size.
void checkIsAFixedDialog(const QWidget& box) {
    const Qt::WindowFlags flags = box.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(box.minimumSize(), box.maximumSize());
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Long article names still fit a normal box: the box widens to the word.
    void aLongWordGetsANormalBox_data() {
        QTest::addColumn<QString>("text");
        const QString word = QStringLiteral("Verlengkabelhaspelsnoerwikkelaar").repeated(4);
        QTest::newRow("60LetterName")
            << QStringLiteral("Error, geen productprijs: ") + word.left(60);
        QTest::newRow("80LetterName")
            << QStringLiteral("Error, geen productprijs: ") + word.left(80);
        QTest::newRow("100LetterName")
            << QStringLiteral("Error, geen productprijs: ") + word.left(100);
        QTest::newRow("400CharactersOfWords")
            << QStringLiteral("Error, geen productprijs: Kabel ").repeated(12).trimmed();
    }

    void aLongWordGetsANormalBox() {
        QFETCH(QString, text);
        const BoxContents box = showAndAnswer(text, [](QWidget& open) {
            QVERIFY(qobject_cast<QMessageBox*>(&open) != nullptr);
            QVERIFY(open.screen()->availableGeometry().contains(open.frameGeometry()));
        });
        QCOMPARE(box.text, text);
    }

    void aMessageIsShownExactlyAsPlainText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("PriceMessage") << QStringLiteral("Fout berekening! 4 <> 4,03");
        QTest::newRow("BoldMarkup") << QStringLiteral("<b>x</b>");
        QTest::newRow("ImageTag") << QStringLiteral("<img src=x>");
        QTest::newRow("Entity") << QStringLiteral("&amp; &lt;");
        QTest::newRow("AccessKey") << QStringLiteral("&OK");
        QTest::newRow("BlanksKept") << QStringLiteral("  a  b  ");
    }

    void aMessageIsShownExactlyAsPlainText() {
        QFETCH(QString, text);
        QWidget* shownBox = nullptr;
        const BoxContents box = showAndAnswer(text, [&shownBox](QWidget& open) {
            shownBox = &open;
            QVERIFY(qobject_cast<QMessageBox*>(&open) != nullptr);
            QCOMPARE(open.windowModality(), Qt::ApplicationModal);
        });
        QVERIFY(shownBox != nullptr);
        QCOMPARE(box.title, QStringLiteral("Velmarok"));
        QCOMPARE(box.text, text);
        QVERIFY(box.plainText);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.okIsDefault);
        QVERIFY(!box.hasIcon);
    }

    // A receipt line may hold a megabyte without a space, or a word wider than
    // any box: the box stays on the screen, its OK button in reach, and the
    // whole text can be read by scrolling, wrapped within the box's width.
    void aHugeMessageFitsTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("OneMegabyteWithoutSpaces") << QString(1 << 20, QLatin1Char('W'));
        QTest::newRow("OneWordWiderThanTheScreen") << QString(300, QLatin1Char('W'));
        QTest::newRow("ManyLines") << QStringLiteral("Fout berekening! 3 <> 3,1\n").repeated(200);
        QTest::newRow("ManyWords")
            << QStringLiteral("Error, geen productprijs: Kabel ").repeated(2000);
    }

    void aHugeMessageFitsTheScreen() {
        QFETCH(QString, text);
        const BoxContents box = showAndAnswer(text, [&text](QWidget& open) {
            const QRect screen = open.screen()->availableGeometry();
            QVERIFY(screen.contains(open.frameGeometry()));

            auto* ok = open.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QVERIFY(ok->isVisible());
            QVERIFY(open.rect().contains(QRect(ok->mapTo(&open, QPoint(0, 0)), ok->size())));

            auto* area = open.findChild<QPlainTextEdit*>();
            QVERIFY(area != nullptr);
            QVERIFY(area->isReadOnly());
            QCOMPARE(area->frameShape(), QFrame::NoFrame);
            QCOMPARE(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            QCOMPARE(area->wordWrapMode(), QTextOption::WrapAnywhere);
            QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(area->toPlainText(), text);
        });
        QCOMPARE(box.title, QStringLiteral("Velmarok"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.okIsDefault);
        QVERIFY(!box.hasIcon);
    }

    // An article name of any length in a price message: either the box shows
    // all of it or the scrollable box does (on a screen of 1280 pixels, the
    // lengths where a normal box once cut the name's end).
    void everyNameLengthIsShownWhole() {
        for (int length = 100; length <= 300; length += 1) {
            const QString text = QStringLiteral("Error, geen productprijs: ") +
                                 QStringLiteral("Verlengkabelhaspel").repeated(20).left(length);
            bool scrollable = false;
            showAndAnswer(text, [&](QWidget& open) {
                if (auto* box = qobject_cast<QMessageBox*>(&open)) {
                    checkShowsAllOf(*box, text);
                } else {
                    scrollable = true;
                    QVERIFY(open.screen()->availableGeometry().contains(open.frameGeometry()));
                    QCOMPARE(open.findChild<QPlainTextEdit*>()->toPlainText(), text);
                }
            });
            if (QTest::currentTestFailed()) {
                qWarning("at a name of %d letters (%s box)", length,
                         scrollable ? "scrollable" : "normal");
                return;
            }
        }
    }

    // Both kinds of box are fixed dialogs to the window manager.
    void boxesAreFixedDialogs_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Normal") << QStringLiteral("Fout berekening! 3 <> 3,1");
        QTest::newRow("Scrollable") << QString(3000, QLatin1Char('W'));
    }

    void boxesAreFixedDialogs() {
        QFETCH(QString, text);
        bool inspected = false;
        showAndAnswer(text, [&inspected](QWidget& open) {
            inspected = true;
            checkIsAFixedDialog(open);
        });
        QVERIFY(inspected);
    }

    // A screen reader learns of the scrollable box that it is an alert
    // titled "Velmarok"; the message is its text area's text, said once,
    // and not the area's name nor the box's description too.
    void theScrollableBoxSaysItsTextOnce() {
        const QString text = QStringLiteral("Error, geen productprijs: ") + QString(400, u'W');
        bool inspected = false;
        showAndAnswer(text, [&](QWidget& open) {
            inspected = true;
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&open);
            QVERIFY(box != nullptr);
            QCOMPARE(box->role(), QAccessible::AlertMessage);
            QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Velmarok"));
            QCOMPARE(box->text(QAccessible::Description), QString());
            QAccessibleInterface* area =
                QAccessible::queryAccessibleInterface(open.findChild<QPlainTextEdit*>());
            QVERIFY(area != nullptr);
            QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Melding"));
            QAccessibleTextInterface* lines = area->textInterface();
            QVERIFY(lines != nullptr);
            QCOMPARE(lines->text(0, lines->characterCount()), text);
        });
        QVERIFY(inspected);
    }

    // Just big enough for its text, at most half the screen each way; a text
    // that fits shows without a scroll bar, a longer one scrolls.
    void theScrollableBoxIsJustBigEnough_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("halfTheScreen");
        // A name too wide for a message box's label wraps to a few lines.
        QTest::newRow("AFewLines")
            << QStringLiteral("Error, geen productprijs: ") + QString(250, u'W') << false;
        QTest::newRow("OneMegabyte") << QString(1 << 20, u'W') << true;
    }

    void theScrollableBoxIsJustBigEnough() {
        QFETCH(QString, text);
        QFETCH(bool, halfTheScreen);
        bool inspected = false;
        showAndAnswer(text, [&](QWidget& open) {
            inspected = true;
            auto* area = open.findChild<QPlainTextEdit*>();
            QVERIFY(area != nullptr);
            const QRect screen = open.screen()->availableGeometry();
            QVERIFY(open.width() <= screen.width() / 2 && open.height() <= screen.height() / 2);
            QCOMPARE(open.width() == screen.width() / 2 && open.height() == screen.height() / 2,
                     halfTheScreen);
            QCOMPARE(area->verticalScrollBar()->maximum() > 0, halfTheScreen);
            QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        });
        QVERIFY(inspected);
    }

    // The focus is in the text, its caret at the start: the keys that read
    // a long text move through it; Return still presses OK, the default.
    void theKeysReadTheScrollableBox() {
        const QString text = QStringLiteral("Fout berekening! 3 <> 3,1\n").repeated(400);
        bool inspected = false;
        showAndAnswer(text, [&](QWidget& open) {
            inspected = true;
            auto* area = open.findChild<QPlainTextEdit*>();
            QCOMPARE(QApplication::focusWidget(), area);
            QCOMPARE(area->textCursor().position(), 0);
            QVERIFY(area->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
            QScrollBar* scroll = area->verticalScrollBar();
            QTest::keyClick(area, Qt::Key_End);
            QCOMPARE(area->textCursor().position(), text.indexOf(u'\n'));
            QTest::keyClick(area, Qt::Key_Home);
            QCOMPARE(area->textCursor().position(), 0);
            QTest::keyClick(area, Qt::Key_PageDown);
            QVERIFY(scroll->value() > 0);
            const int paged = area->textCursor().position();
            QVERIFY(paged > 0);
            QTest::keyClick(area, Qt::Key_PageUp);
            QVERIFY(area->textCursor().position() < paged);
            QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(area->textCursor().position(), text.size());
            QVERIFY(scroll->value() > 0);
            QVERIFY(area->viewport()->rect().contains(area->cursorRect()));
            QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(area->textCursor().position(), 0);
            QCOMPARE(scroll->value(), 0);
            // Tab goes to OK and selects nothing; back in the text, the caret
            // is where it was.
            auto* ok = open.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QVERIFY(ok->isDefault());
            QTest::keyClick(area, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
            QVERIFY(!area->textCursor().hasSelection());
            QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), area);
            QVERIFY(!area->textCursor().hasSelection());
            bool accepted = false;
            QObject::connect(qobject_cast<QDialog*>(&open), &QDialog::accepted,
                             [&accepted] { accepted = true; });
            QTest::keyClick(area, Qt::Key_Return);
            QVERIFY(accepted);
        });
        QVERIFY(inspected);
    }

    // Ctrl+A, Ctrl+C copies the message as it is, not as the box wraps it.
    void ctrlCCopiesTheMessagesOwnText() {
        // Longer than a message box takes.
        const QString text = QStringLiteral("Error, geen productprijs: ") + QString(200, u'a') +
                             u'\n' + QString(velmarok::form1::MAX_NORMAL_BOX_BYTES, u'b');
        bool inspected = false;
        QGuiApplication::clipboard()->clear();
        showAndAnswer(text, [&](QWidget& open) {
            inspected = true;
            auto* area = open.findChild<QPlainTextEdit*>();
            QVERIFY(area != nullptr);
            QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
        });
        QVERIFY(inspected);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
