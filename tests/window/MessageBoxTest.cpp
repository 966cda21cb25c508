// How a message is decoded and shown: exactly, as plain text, and always in a
// box that fits the screen.

#include "window/qt/MessageBox.h"

#include "testsupport/MessageBoxes.h"
#include "window/qt/DisplayText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <string_view>
#include <utility>

using velmarok::displayText;
using velmarok::showMessage;
using velmarok::test::BoxContents;
using velmarok::test::ModalAnswerer;

namespace {

BoxContents showAndAnswer(const QString& text, ModalAnswerer::Inspect inspect = {}) {
    ModalAnswerer answerer(std::move(inspect));
    showMessage(nullptr, text);
    return answerer.boxes().value(0);
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void displayTextDecodesUtf8OrElseWindows1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("Fout berekening! 3 <> 3,1")
                               << QStringLiteral("Fout berekening! 3 <> 3,1");
        QTest::newRow("UTF8Accent") << QByteArray("caf\xC3\xA9") << QStringLiteral(u"café");
        QTest::newRow("UTF8NarrowNoBreakSpace") << QByteArray("1\xE2\x80\xAF"
                                                              "000")
                                                << QStringLiteral(u"1\u202F000");
        QTest::newRow("UTF8ByteOrderMarkKept")
            << QByteArray("\xEF\xBB\xBFx") << QStringLiteral(u"\uFEFFx");
        QTest::newRow("Windows1252Accent") << QByteArray("caf\xE9") << QStringLiteral(u"café");
        QTest::newRow("Windows1252EuroSign") << QByteArray("\x80") << QStringLiteral(u"€");
        QTest::newRow("Windows1252QuotesAndDashes") << QByteArray("\x93"
                                                                  "a\x94 \x96 \x97 \x85")
                                                    << QStringLiteral(u"“a” – — …");
        QTest::newRow("Windows1252UndefinedCodes")
            << QByteArray("\x81\x8D\x8F\x90\x9D")
            << QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D");
        QTest::newRow("Windows1252UpperHalf")
            << QByteArray("\xA0\xFF\x9F") << QStringLiteral(u"\u00A0ÿŸ");
        QTest::newRow("MixedOneInvalidByteMakesItAllWindows1252")
            << QByteArray("caf\xC3\xA9 caf\xE9") << QStringLiteral(u"cafÃ© café");
        QTest::newRow("TruncatedUTF8Sequence") << QByteArray("a\xE2\x82") << QStringLiteral(u"aâ‚");
        QTest::newRow("OverlongUTF8") << QByteArray("\xC0\xAF") << QStringLiteral(u"À¯");
        QTest::newRow("NULKept") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
    }

    void displayTextDecodesUtf8OrElseWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(displayText(std::string_view(bytes.constData(), bytes.size())), shown);
    }

    // The path of an unreadable receipt is the file system's bytes: where they
    // are no UTF-8 they show as replacement marks, while an article name of
    // the same message kind keeps its Windows-1252 letters.
    void displayTextShowsTheFileNameAsAFileName_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("InvalidBytesInThePath")
            << QByteArray("Kan BON.TXT niet lezen: /tmp/bad\xE9\xFFname/BON.TXT")
            << QByteArray("/tmp/bad\xE9\xFFname/BON.TXT")
            << QStringLiteral(u"Kan BON.TXT niet lezen: /tmp/bad\uFFFD\uFFFDname/BON.TXT");
        QTest::newRow("UTF8Path") << QByteArray("Kan BON.TXT niet lezen: /tmp/caf\xC3\xA9/BON.TXT")
                                  << QByteArray("/tmp/caf\xC3\xA9/BON.TXT")
                                  << QStringLiteral(u"Kan BON.TXT niet lezen: /tmp/café/BON.TXT");
        QTest::newRow("MessageWithoutThePath")
            << QByteArray("Error, geen productprijs: caf\xE9") << QByteArray("/tmp/x/BON.TXT")
            << QStringLiteral(u"Error, geen productprijs: café");
        QTest::newRow("NoPathGiven")
            << QByteArray("caf\xE9") << QByteArray() << QStringLiteral(u"café");
    }

    void displayTextShowsTheFileNameAsAFileName() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, fileName);
        QFETCH(QString, shown);
        QCOMPARE(displayText(std::string_view(bytes.constData(), bytes.size()),
                             std::string_view(fileName.constData(), fileName.size())),
                 shown);
    }

    // A huge message shows its start, cut before a character, not inside one,
    // and read as the whole message would be.
    void displayTextShowsTheStartOfAHugeMessage_data() {
        const auto max = static_cast<qsizetype>(velmarok::MAX_SHOWN_BYTES);
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ExactlyTheBound") << QByteArray(max, 'a') << QString(max, QLatin1Char('a'));
        QTest::newRow("OneByteMore")
            << QByteArray(max + 1, 'a') << QString(max, QLatin1Char('a')) + QChar(0x2026);
        QTest::newRow("UTF8CharacterAcrossTheBound")
            << QByteArray(max - 1, 'a') + "\xC3\xA9" + QByteArray(10, 'b')
            << QString(max - 1, QLatin1Char('a')) + QChar(0x2026);
        QTest::newRow("Windows1252ByteAfterTheBound")
            << QByteArray(max - 1, 'a') + "\xC3\xA9" + QByteArray(10, 'b') + "\xE9"
            << QString(max - 1, QLatin1Char('a')) + QChar(0xC3) + QChar(0x2026);
    }

    void displayTextShowsTheStartOfAHugeMessage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QVERIFY(displayText(std::string_view(bytes.constData(), bytes.size())) == shown);
    }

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
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
