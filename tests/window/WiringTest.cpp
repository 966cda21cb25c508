// The window's wiring to its model: typing runs the rules at every keystroke,
// the button evaluates BON.TXT beside the executable, and every message gets
// its own modal box while the window waits.

#include "testsupport/Marks.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/WindowReceipt.h"
#include "window/qt/Form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using velmarok::FieldId;
using velmarok::Form1;
using velmarok::test::BoxContents;
using velmarok::test::ModalAnswerer;

namespace {

using velmarok::test::DUTCH;

using velmarok::test::GOOD_RECEIPT;

using velmarok::test::windowReceiptPath;
using velmarok::test::writeWindowReceipt;

} // namespace

class WiringTest : public QObject {
    Q_OBJECT

private slots:
    // The window's messages are taken where it would open its box; the tests
    // of the box itself and of the window it blocks use the real one.
    void init() {
        QFile::remove(windowReceiptPath());
        messages_.clear();
        showForm(std::make_unique<Form1>(
            DUTCH, [this](QWidget*, const QString& text) { messages_.append(text); }));
    }

    void cleanup() {
        form_.reset();
        QFile::remove(windowReceiptPath());
    }

    void typingRunsTheRuleAfterEveryKey_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QStringList>("vatAfterEachKey");
        QTest::addColumn<QStringList>("toPayAfterEachKey");
        QTest::newRow("Shipping") << "12"
                                  << "Text3"
                                  << "Text4" << QStringList{"0,16", "1,92"}
                                  << QStringList{"1,16", "13,92"};
        QTest::newRow("Discount") << "10"
                                  << "Text5"
                                  << "Text6" << QStringList{"0,16", "1,6"}
                                  << QStringList{"-1,16", "-11,6"};
    }

    void typingRunsTheRuleAfterEveryKey() {
        QFETCH(QString, typed);
        QFETCH(QString, base);
        QFETCH(QString, vat);
        QFETCH(QStringList, vatAfterEachKey);
        QFETCH(QStringList, toPayAfterEachKey);
        for (qsizetype key = 0; key < typed.size(); ++key) {
            QTest::keyClick(field(base), typed.at(key).toLatin1());
            QCOMPARE(field(base)->text(), typed.left(key + 1));
            QCOMPARE(field(vat)->text(), vatAfterEachKey.at(key));
            QCOMPARE(field("Text7")->text(), toPayAfterEachKey.at(key));
        }
        checkModelHoldsWhatTheWindowShows();
    }

    // The VAT write reaches its field once, and the field's echo of it runs
    // nothing more: the amount to pay is written by the rules alone.
    void aWriteIsShownOnceAndItsEchoRunsNothing() {
        QSignalSpy vatChanges(field("Text4"), &QLineEdit::textChanged);
        QSignalSpy toPayChanges(field("Text7"), &QLineEdit::textChanged);
        QTest::keyClicks(field("Text3"), "1");
        QCOMPARE(vatChanges.count(), 1);
        QCOMPARE(toPayChanges.count(), 1);
        QCOMPARE(form_->model().y(), 1.16);
        checkModelHoldsWhatTheWindowShows();
    }

    void aVatTypedByTheUserStands() {
        QTest::keyClicks(field("Text3"), "10");
        replaceText(field("Text4"), "2");
        QCOMPARE(field("Text4")->text(), QStringLiteral("2"));
        QCOMPARE(field("Text7")->text(), QStringLiteral("12"));
        QCOMPARE(form_->model().y(), 12.0);
    }

    void typingIntoTheAmountToPayChangesNothingElse() {
        QTest::keyClicks(field("Text3"), "10");
        replaceText(field("Text7"), "99");
        QCOMPARE(field("Text3")->text(), QStringLiteral("10"));
        QCOMPARE(field("Text4")->text(), QStringLiteral("1,6"));
        QCOMPARE(field("Text7")->text(), QStringLiteral("99"));
        QCOMPARE(form_->model().y(), 11.6);
        checkModelHoldsWhatTheWindowShows();
    }

    void aPastedTextReachesTheModelWhole() {
        const QString longText(40000, QLatin1Char('7'));
        field("Text7")->insert(longText);
        QCOMPARE(field("Text7")->text(), longText);
        QCOMPARE(form_->model().fieldText(FieldId::Text7).size(), std::size_t{40000});
    }

    void theButtonEvaluatesTheReceipt_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<int>("key");
        QTest::newRow("Mouse") << false << 0;
        QTest::newRow("SpaceKey") << true << int{Qt::Key_Space};
        QTest::newRow("ReturnKey") << true << int{Qt::Key_Return};
        QTest::newRow("KeypadEnterKey") << true << int{Qt::Key_Enter};
    }

    void theButtonEvaluatesTheReceipt() {
        QFETCH(bool, byKeyboard);
        QFETCH(int, key);
        writeWindowReceipt(GOOD_RECEIPT);
        if (byKeyboard) {
            QTest::keyClick(button(), static_cast<Qt::Key>(key));
        } else {
            QTest::mouseClick(button(), Qt::LeftButton);
        }
        QVERIFY(messages_.isEmpty());
        QCOMPARE(field("Text1")->text(), QStringLiteral("4"));
        QCOMPARE(field("Text2")->text(), QStringLiteral("0,64"));
        QCOMPARE(field("Text7")->text(), QStringLiteral("4,64"));
        checkModelHoldsWhatTheWindowShows();
    }

    // Text1 never takes the focus: the button, which keeps it, tells a screen
    // reader the total once the press is done.
    void theButtonTellsTheTotalAfterAPress() {
        QCOMPARE(button()->accessibleDescription(), QString());
        writeWindowReceipt(GOOD_RECEIPT);
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(button()->accessibleDescription(), QStringLiteral("Totaalbedrag bon: 4"));

        QFile::remove(windowReceiptPath());
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(field("Text1")->text(), QStringLiteral("4"));
        QCOMPARE(button()->accessibleDescription(), QStringLiteral("Totaalbedrag bon: 4"));
    }

    // A held Return presses once; its repeats would answer the boxes.
    void aHeldReturnPressesOnce() {
        showForm(std::make_unique<Form1>(DUTCH));
        writeWindowReceipt(" 2 Kabel\r\n");
        ModalAnswerer answerer;
        QTest::keyPress(button(), Qt::Key_Return);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(button(), &repeat);
        QTest::keyRelease(button(), Qt::Key_Return);
        QCOMPARE(answerer.boxes().size(), 1);
    }

    // The keypad's decimal key types the locale's decimal mark; the period
    // key of the main keyboard types a period, here the grouping mark.
    void theKeypadDecimalKeyTypesTheDecimalMark_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("vat");
        QTest::newRow("Keypad") << Qt::KeyboardModifiers(Qt::KeypadModifier) << "4,95"
                                << "0,79";
        QTest::newRow("MainKeyboard") << Qt::KeyboardModifiers() << "4.95"
                                      << "79,2";
    }

    void theKeypadDecimalKeyTypesTheDecimalMark() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, shipping);
        QFETCH(QString, vat);
        field("Text3")->setFocus();
        QTest::keyClick(field("Text3"), Qt::Key_4, modifiers);
        QTest::keyClick(field("Text3"), Qt::Key_Period, modifiers);
        QTest::keyClick(field("Text3"), Qt::Key_9, modifiers);
        QTest::keyClick(field("Text3"), Qt::Key_5, modifiers);
        QCOMPARE(field("Text3")->text(), shipping);
        QCOMPARE(field("Text4")->text(), vat);
    }

    // An amount that the program writes and that is too wide for the
    // desktop's font is drawn smaller, and shown whole from its leading digit,
    // even in the disabled total, which the user cannot scroll.
    void aWrittenAmountShowsItsStart() {
        writeWindowReceipt(" 1 Huis 123456789012,34 123456789012,34\r\n");
        QTest::mouseClick(button(), Qt::LeftButton);
        for (const char* name : {"Text1", "Text2", "Text7"}) {
            QLineEdit* written = field(name);
            QVERIFY2(written->fontMetrics().horizontalAdvance(written->text()) < written->width(),
                     name);
            QCOMPARE(written->cursorPosition(), 0);
            QVERIFY2(written->rect().contains(
                         written->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()),
                     name);
        }
        QCOMPARE(field("Text1")->text(), QStringLiteral("123456789012,34"));
        QVERIFY(QFontMetrics(QApplication::font()).horizontalAdvance(field("Text1")->text()) >
                field("Text1")->width());
    }

    // Typing into one field writes others; the caret of the field typed into
    // stays where the user put it.
    void typingKeepsTheCaretWhereItIs() {
        QTest::keyClicks(field("Text3"), "12");
        QTest::keyClick(field("Text3"), Qt::Key_Home);
        QTest::keyClick(field("Text3"), Qt::Key_3);
        QCOMPARE(field("Text3")->text(), QStringLiteral("312"));
        QCOMPARE(field("Text3")->cursorPosition(), 1);
        QCOMPARE(field("Text4")->cursorPosition(), 0);
    }

    // While a box is open the window takes no input and the totals wait for
    // the last box. Clicks and keys go through the platform, as a user's do.
    void twoBadLinesShowTwoBoxesInOrder() {
        showForm(std::make_unique<Form1>(DUTCH));
        writeWindowReceipt(GOOD_RECEIPT);
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(field("Text1")->text(), QStringLiteral("4"));

        writeWindowReceipt(" 2 Kabel 1,50 3,10\r\n 2 Kabel\r\n 1 Clip 1,00 1,00\r\n");
        ModalAnswerer answerer([this](QWidget&) {
            QCOMPARE(field("Text1")->text(), QStringLiteral("4"));
            QCOMPARE(field("Text2")->text(), QStringLiteral("0,64"));
            QCOMPARE(field("Text7")->text(), QStringLiteral("4,64"));
            tryToUseTheWindow();
        });
        QTest::mouseClick(button(), Qt::LeftButton);

        QCOMPARE(answerer.boxes().size(), 2);
        QCOMPARE(answerer.boxes().at(0).text, QStringLiteral("Fout berekening! 3 <> 3,1"));
        QCOMPARE(answerer.boxes().at(1).text, QStringLiteral("Error, geen productprijs: Kabel"));
        for (const BoxContents& box : answerer.boxes()) {
            QCOMPARE(box.title, QStringLiteral("Velmarok"));
            QCOMPARE(box.buttons, QStringList{"OK"});
            QVERIFY(box.okIsDefault);
            QVERIFY(!box.hasIcon);
            QVERIFY(box.plainText);
        }
        QCOMPARE(field("Text3")->text(), QString());
        QCOMPARE(field("Text1")->text(), QStringLiteral("4,1"));
        QCOMPARE(field("Text2")->text(), QStringLiteral("0,66"));
        QCOMPARE(field("Text7")->text(), QStringLiteral("4,76"));
    }

    // The same input as above, with no box open, does reach the window.
    void platformInputReachesTheWindowWhenNoBoxIsOpen() {
        writeWindowReceipt(GOOD_RECEIPT);
        tryToUseTheWindow();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(field("Text1")->text(), QStringLiteral("4"));
        QCOMPARE(field("Text3")->text(), QStringLiteral("5 "));
    }

    void aMissingReceiptShowsOneBoxAndChangesNoField() {
        writeWindowReceipt(GOOD_RECEIPT);
        QTest::mouseClick(button(), Qt::LeftButton);
        QTest::keyClicks(field("Text3"), "10");
        const QStringList before = fieldTexts();
        QFile::remove(windowReceiptPath());

        QTest::mouseClick(button(), Qt::LeftButton);

        QCOMPARE(messages_, QStringList{QStringLiteral("Kan BON.TXT niet lezen: ") +
                                        QDir::toNativeSeparators(windowReceiptPath())});
        QCOMPARE(fieldTexts(), before);
    }

    void articleNamesAreShownLiterally_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("UTF8") << QByteArray(" 2 caf\xC3\xA9 x") << QStringLiteral(u"café");
        QTest::newRow("Windows1252") << QByteArray(" 2 caf\xE9 x") << QStringLiteral(u"café");
        QTest::newRow("Windows1252EuroSign") << QByteArray(" 2 \x80"
                                                           "99 x")
                                             << QStringLiteral(u"€99");
        QTest::newRow("Markup") << QByteArray(" 2 <b>x</b> y") << QStringLiteral("<b>x</b>");
        QTest::newRow("ImageTag") << QByteArray(" 2 <img/src=x> y")
                                  << QStringLiteral("<img/src=x>");
    }

    void articleNamesAreShownLiterally() {
        QFETCH(QByteArray, line);
        QFETCH(QString, message);
        writeWindowReceipt(line + "\r\n");
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(messages_, QStringList{QStringLiteral("Error, geen productprijs: ") + message});
    }

    // An article that spells the receipt's own path is the receipt's text,
    // read as a whole: here Windows-1252, for its last byte.
    void anArticleThatSpellsTheReceiptsPathIsReadAsTheReceipt() {
        const QByteArray path = QFile::encodeName(windowReceiptPath());
        if (path.contains(' ')) {
            QSKIP("a path with a space is no single token");
        }
        writeWindowReceipt(" 2 caf\xC3\xA9" + path + "caf\xE9 x\r\n");
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(messages_,
                 QStringList{QStringLiteral(u"Error, geen productprijs: caf\u00C3\u00A9") +
                             windowReceiptPath() + QStringLiteral(u"caf\u00E9")});
    }

private:
    void showForm(std::unique_ptr<Form1> form) {
        form_ = std::move(form);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    QLineEdit* field(const QString& name) const { return form_->findChild<QLineEdit*>(name); }
    QPushButton* button() const { return form_->findChild<QPushButton*>("Command1"); }

    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 1; i <= 7; ++i) {
            texts.append(field(QStringLiteral("Text%1").arg(i))->text());
        }
        return texts;
    }

    void checkModelHoldsWhatTheWindowShows() const {
        const QStringList texts = fieldTexts();
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(QString::fromStdString(form_->model().fieldText(static_cast<FieldId>(i))),
                     texts.at(i));
        }
    }

    void replaceText(QLineEdit* control, const char* text) const {
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, text);
    }

    // A click on the button, a click into Text3 and keys typed there, all
    // sent to the window as the platform would send them.
    void tryToUseTheWindow() const {
        QWindow* window = form_->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, button()->geometry().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, field("Text3")->geometry().center());
        QTest::keyClick(window, '5');
        QTest::keyClick(window, Qt::Key_Space);
    }

    std::unique_ptr<Form1> form_;
    QStringList messages_;
};

QTEST_MAIN(WiringTest)
#include "WiringTest.moc"
