// Presses Command1 of the real window with hostile receipts beside the test
// program: paths that cannot be read, random bytes, a huge line, a huge count
// of lines, article names that are no UTF-8 or look like markup, and amounts
// at the edge of the double range. After every press the window still
// works, every field holds a number or the text it held before, exactly the
// expected boxes have appeared, each on the screen, and the directory with
// the receipt is byte for byte and time for time as it was.

#include "hostile/DirectorySnapshot.h"
#include "hostile/FifoRescue.h"
#include "receipt/ReceiptEvaluator.h"
#include "testsupport/BoxChecks.h"
#include "testsupport/Marks.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/RecordingNotifier.h"
#include "testsupport/WindowReceipt.h"
#include "window/form1/MessageText.h"
#include "window/qt/Form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using velmarok::FieldId;
using velmarok::Form1;
using velmarok::test::BoxContents;
using velmarok::test::checkBoxFitsTheScreen;
using velmarok::test::checkWholeTextCanBeRead;
using velmarok::test::FifoRescue;
using velmarok::test::ModalAnswerer;
using velmarok::test::snapshotDirectory;

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

using velmarok::test::DUTCH;

using velmarok::test::GOOD_RECEIPT;
using velmarok::test::windowReceiptPath;
using velmarok::test::writeWindowReceipt;

// What the fields hold before every hostile press: a total, shipping and a
// discount, each with its VAT, and the amount to pay.
const QStringList EARLIER_TEXTS{"4", "0,64", "10", "1,6", "2", "0,32", "13,92"};

fs::path programDirectory() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

fs::path receiptFile() {
    return QFile::encodeName(windowReceiptPath()).toStdString();
}

QString unreadableMessage() {
    return QStringLiteral("Kan BON.TXT niet lezen: ") +
           QDir::toNativeSeparators(windowReceiptPath());
}

QByteArray byteArray(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

void removeReceipt() {
    std::error_code ignored;
    fs::remove_all(receiptFile(), ignored);
}

// Seeded, so that a failure can be replayed byte for byte. Bytes below 0x80
// are mapped onto characters, when given, so that lines look like item
// lines often enough to give boxes; the upper half stays as drawn.
QByteArray randomBytes(qsizetype size, const QByteArray& characters) {
    std::mt19937_64 generator(20240611);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; i += 8) {
        const std::uint64_t word = generator();
        for (qsizetype j = i; j < std::min(i + 8, size); ++j) {
            const auto drawn = static_cast<unsigned char>(word >> (8 * (j - i)));
            const bool mapped = drawn < 0x80 && !characters.isEmpty();
            bytes[j] = mapped ? characters.at(drawn % characters.size()) : static_cast<char>(drawn);
        }
    }
    return bytes;
}

// The messages that the evaluation itself gives for the receipt beside the
// executable, as the window is to show them.
QStringList messagesOfEvaluation() {
    velmarok::test::RecordingNotifier notifier;
    velmarok::evaluate(receiptFile().string(), notifier, DUTCH);
    QStringList messages;
    for (const std::string& message : notifier.messages) {
        messages.append(QString::fromStdString(velmarok::form1::shownMessage(message)));
    }
    return messages;
}

QStringList textsOf(const QList<BoxContents>& boxes) {
    QStringList texts;
    for (const BoxContents& box : boxes) {
        texts.append(box.text);
    }
    return texts;
}

} // namespace

class HostileReceiptTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        removeReceipt();
        const QStringList entries = snapshotDirectory(programDirectory());
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.at(0).startsWith(QStringLiteral("hostile_receipt_test ")));
    }

    void init() {
        removeReceipt();
        form_ = std::make_unique<Form1>(DUTCH);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        writeWindowReceipt(GOOD_RECEIPT);
        QTest::mouseClick(button(), Qt::LeftButton);
        QTest::keyClicks(field(FieldId::Text3), "10");
        QTest::keyClicks(field(FieldId::Text5), "2");
        QCOMPARE(fieldTexts(), EARLIER_TEXTS);
        removeReceipt();
    }

    void cleanup() {
        form_.reset();
        // A file without read permission can be removed, but give it back
        // its permission first, in case the directory is ever kept.
        if (fs::is_regular_file(fs::symlink_status(receiptFile()))) {
            fs::permissions(receiptFile(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
        }
        removeReceipt();
    }

    void anUnreadableReceiptShowsOneBoxAndChangesNoField_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Missing") << "missing";
        QTest::newRow("ADirectory") << "directory";
        QTest::newRow("AFIFOThatNobodyWrites") << "fifo";
        QTest::newRow("AFileWithoutReadPermission") << "no permission";
        QTest::newRow("ALinkToADevice") << "device";
        QTest::newRow("ADanglingLink") << "dangling";
    }

    void anUnreadableReceiptShowsOneBoxAndChangesNoField() {
        QFETCH(QString, kind);
        const fs::path receipt = receiptFile();
        if (kind == "directory") {
            fs::create_directory(receipt);
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(receipt.c_str(), 0644), 0);
        } else if (kind == "no permission") {
            if (::geteuid() == 0) {
                QSKIP("running as root, which reads a file whatever its mode: "
                      "no file is unreadable");
            }
            writeWindowReceipt(GOOD_RECEIPT);
            fs::permissions(receipt, fs::perms::none);
        } else if (kind == "device") {
            fs::create_symlink("/dev/null", receipt);
        } else if (kind == "dangling") {
            fs::create_symlink(programDirectory() / "missing", receipt);
        }

        QList<BoxContents> boxes;
        pressCommand1(boxes);
        QCOMPARE(textsOf(boxes), QStringList{unreadableMessage()});
        QCOMPARE(fieldTexts(), EARLIER_TEXTS);
        checkWindowStillWorks();
    }

    void aReceiptIsShownAsItStands_data() {
        QTest::addColumn<QByteArray>("receipt");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("total");

        const QString noPrice = QStringLiteral("Error, geen productprijs: ");
        QTest::newRow("Windows1252Article") << QByteArray(" 2 caf\xE9 x\r\n")
                                            << QStringList{noPrice + QStringLiteral("café")} << "0";
        QTest::newRow("UTF8AndWindows1252LinesEachDecodedAlone")
            << QByteArray(" 2 caf\xC3\xA9 x\r\n 2 caf\xE9 x\r\n")
            << QStringList{noPrice + QStringLiteral("café"), noPrice + QStringLiteral("café")}
            << "0";
        QTest::newRow("UTF8LeadByteWithoutItsContinuation")
            << QByteArray(" 2 \xC3(x x\r\n") << QStringList{noPrice + QStringLiteral("Ã(x")} << "0";
        QTest::newRow("OverlongUTF8Slash") << QByteArray(" 2 \xC0\xAF x\r\n")
                                           << QStringList{noPrice + QStringLiteral("À¯")} << "0";
        QTest::newRow("UTF8OfASurrogate")
            << QByteArray(" 2 \xED\xA0\x80 x\r\n")
            << QStringList{noPrice + QStringLiteral("í\u00A0€")} << "0";
        QTest::newRow("NULByte") << byteArray(" 2 a\0b x\r\n"sv)
                                 << QStringList{noPrice + QStringLiteral("a\u2400b")} << "0";
        QTest::newRow("ControlCharacters")
            << byteArray(" 2 a\x01\x1B\x7F\tb x\r\n"sv)
            << QStringList{noPrice + QStringLiteral("a\u2401\u241B\u007F\tb")} << "0";
        QTest::newRow("BoldMarkup")
            << QByteArray(" 2 <b>x</b> y\r\n") << QStringList{noPrice + "<b>x</b>"} << "0";
        QTest::newRow("ImageTagCutIntoTokensAtItsSpace")
            << QByteArray(" 2 <img src=x>\r\n") << QStringList{noPrice + "<img"} << "0";
        QTest::newRow("ImageTagWithoutASpace")
            << QByteArray(" 2 <img/src=x> y\r\n") << QStringList{noPrice + "<img/src=x>"} << "0";
        QTest::newRow("ImageTagWithATab")
            << QByteArray(" 2 <img\tsrc=x> y\r\n") << QStringList{noPrice + "<img\tsrc=x>"} << "0";
        QTest::newRow("Entities") << QByteArray(" 2 &lt;&amp;&#65; y\r\n")
                                  << QStringList{noPrice + "&lt;&amp;&#65;"} << "0";

        const QString tooLarge = QStringLiteral("Totaalbedrag van BON.TXT te groot.");
        QTest::newRow("SumBeyondTheDoubleRange")
            << QByteArray(" 1 A 1,7E+308 1,7E+308\r\n").repeated(2) << QStringList{tooLarge}
            << QString();
        QTest::newRow("SumBeyondTheRangeBroughtBackByANegativeAmount")
            << QByteArray(" 1 A 1,7E+308 1,7E+308\r\n 1 A 1,7E+308 1,7E+308\r\n"
                          " 1 B -1,7E+308 -1,7E+308\r\n")
            << QStringList{tooLarge} << QString();
        QTest::newRow("SumBeyondTheRangeAfterAWrongLine")
            << QByteArray(" 1 A 1,7E+308 1,7E+308\r\n 2 A 1,7E+308 1,7E+308\r\n")
            << QStringList{"Fout berekening! 2 x 1,7E+308 <> 1,7E+308", tooLarge} << QString();
        QTest::newRow("ProductBeyondTheDoubleRange")
            << QByteArray(" 2 A 1,7E+308 1,7E+308\r\n")
            << QStringList{"Fout berekening! 2 x 1,7E+308 <> 1,7E+308"} << "1,7E+308";
        QTest::newRow("NegativeProductBeyondTheDoubleRange")
            << QByteArray(" -2 A 1,7E+308 -1,7E+308\r\n")
            << QStringList{"Fout berekening! -2 x 1,7E+308 <> -1,7E+308"} << "-1,7E+308";
        QTest::newRow("QuantityThatTakesTheProductBeyondTheRange")
            << QByteArray(" 1E+308 A 2 2\r\n") << QStringList{"Fout berekening! 1E+308 x 2 <> 2"}
            << "2";
        QTest::newRow("TheLargestDouble")
            << QByteArray(" 1 A 1,7976931348623157E+308 1,7976931348623157E+308\r\n")
            << QStringList{} << "1,79769313486231E+308";
        const QString saveWithCrLf =
            QStringLiteral(" Sla BON.TXT op met Windows-regeleinden (CR LF) en druk opnieuw op de "
                           "knop.");
        QTest::newRow("LFLineEnds")
            << QByteArray("Bon\n 2 Kabel 1,50 3,00\n> 1 Lamp 4,95 4,95\n 1 Clip 1,00 1,00\n")
            << QStringList{"3 artikelregels zijn niet meegeteld: de regels in BON.TXT hebben geen "
                           "Windows-regeleinden (CR LF)." +
                           saveWithCrLf}
            << "0";
        QTest::newRow("LastItemLineWithoutItsLineEnd")
            << QByteArray(" 2 Kabel 1,50 3,00\r\n 1 Clip 1,00 1,00")
            << QStringList{"De laatste regel van BON.TXT is niet meegeteld, want er staat geen "
                           "Enter achter. Zet een Enter aan het eind van de laatste regel, sla "
                           "BON.TXT op en druk opnieuw op de knop."}
            << "3";
        QTest::newRow("Utf16WithoutByteOrderMark")
            << byteArray(" \0002\0 \0A\0 \0001\0,\0005\0 \0003\0\r\0\n\0"sv) << QStringList{}
            << "3";
        QTest::newRow("Utf8ByteOrderMarkBeforeUtf16")
            << byteArray("\xEF\xBB\xBF\xFF\xFE \0002\0 \0A\0 \0001\0 \0002\0\r\0\n\0"sv)
            << QStringList{} << "2";
        QTest::newRow("Utf32")
            << byteArray("\xFF\xFE\0\0 \0\0\0001\0\0\0 \0\0\0A\0\0\0\r\0\0\0\n\0\0\0"sv)
            << QStringList{"BON.TXT is opgeslagen als UTF-32 en kan zo niet gelezen worden. Sla "
                           "BON.TXT op als UTF-8 of ANSI en druk opnieuw op de knop."}
            << QString();
        QTest::newRow("LastFooterLineWithoutItsLineEnd")
            << QByteArray(" 2 Kabel 1,50 3,00\r\nTotaal 3,00") << QStringList{} << "3";
        QTest::newRow("UnitPriceBeyondTheDoubleRange")
            << QByteArray(" 1 A 1,8E+308 1\r\n") << QStringList{noPrice + "A"} << "0";
    }

    // An empty total stands for a press that must change no field.
    void aReceiptIsShownAsItStands() {
        QFETCH(QByteArray, receipt);
        QFETCH(QStringList, messages);
        QFETCH(QString, total);
        writeWindowReceipt(receipt);

        QList<BoxContents> boxes;
        pressCommand1(boxes);
        QCOMPARE(textsOf(boxes), messages);
        for (const BoxContents& box : boxes) {
            QVERIFY(!box.text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
            QVERIFY(!box.text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        }
        if (total.isEmpty()) {
            QCOMPARE(fieldTexts(), EARLIER_TEXTS);
        } else {
            QCOMPARE(field(FieldId::Text1)->text(), total);
        }
        checkWindowStillWorks();
    }

    void tenMegabytesOfRandomBytes_data() {
        QTest::addColumn<QByteArray>("characters");
        QTest::newRow("EveryByteValueAlike") << QByteArray();
        QTest::newRow("HalfOfThemReceiptCharacters") << QByteArray(" 0123456789,\r\n>");
    }

    // Boxes come by the hundred; the press still ends, each box is the one
    // the evaluation gave, and the fields hold numbers.
    void tenMegabytesOfRandomBytes() {
        QFETCH(QByteArray, characters);
        writeWindowReceipt(randomBytes(10 << 20, characters));
        const QStringList messages = messagesOfEvaluation();

        QList<BoxContents> boxes;
        pressCommand1(boxes);
        QCOMPARE(textsOf(boxes), messages);
        checkWindowStillWorks();
    }

    // LF on its own is line content: the 50 MB between the first token and
    // the last two are one line, although they look like item lines.
    void oneLineOfFiftyMegabytes() {
        const QByteArray filler = QByteArray("\n 1 Clip 1,00 1,00").repeated((50 << 20) / 18);
        writeWindowReceipt(" 2 Kabel" + filler + " 1,50 3,00\r\n");

        QList<BoxContents> boxes;
        pressCommand1(boxes);
        QCOMPARE(textsOf(boxes), QStringList{});
        QCOMPARE(field(FieldId::Text1)->text(), QStringLiteral("3"));
        QCOMPARE(field(FieldId::Text2)->text(), QStringLiteral("0,48"));
        checkWindowStillWorks();
    }

    void aHundredThousandItemLines() {
        const QByteArray pair = " 3 Clip 1,25 3,75\r\n> 3 Clip 1,25 3,75\r";
        writeWindowReceipt(pair.repeated(50000));

        QList<BoxContents> boxes;
        pressCommand1(boxes);
        QCOMPARE(textsOf(boxes), QStringList{});
        QCOMPARE(field(FieldId::Text1)->text(), QStringLiteral("375000"));
        QCOMPARE(field(FieldId::Text2)->text(), QStringLiteral("60000"));
        checkWindowStillWorks();
    }

    // One megabyte without a space, and a byte that makes it Windows-1252:
    // the box shows the message's start, closed by an ellipsis.
    void anArticleNameOfOneMegabyte() {
        const QByteArray article = QByteArray(1 << 20, 'W') + '\xE9';
        writeWindowReceipt(" 2 " + article + " x\r\n");
        const QString prefix = QStringLiteral("Error, geen productprijs: ");
        const QString message =
            prefix +
            QString(static_cast<qsizetype>(velmarok::form1::MAX_SHOWN_BYTES) - prefix.size(),
                    QLatin1Char('W')) +
            QChar(0x2026);

        QList<BoxContents> boxes;
        pressCommand1(boxes, [&message](QWidget& box) { checkWholeTextCanBeRead(box, message); });
        QCOMPARE(boxes.size(), 1);
        // Compared without printing a megabyte when they differ.
        QVERIFY(boxes.at(0).text == message);
        QCOMPARE(field(FieldId::Text1)->text(), QStringLiteral("0"));
        checkWindowStillWorks();
    }

    // A longer article is named by its start and an ellipsis, in the
    // article's own encoding; the box shows the message's first bytes.
    void anArticleNameOfAHundredMegabytes_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("shownStart");
        QTest::newRow("ASCII") << QByteArray("Kabel") << QStringLiteral("Kabel");
        QTest::newRow("UTF8") << QByteArray("caf\xC3\xA9") << QStringLiteral("café");
        QTest::newRow("Windows1252") << QByteArray("caf\xE9") << QStringLiteral("café");
    }

    void anArticleNameOfAHundredMegabytes() {
        QFETCH(QByteArray, start);
        QFETCH(QString, shownStart);
        writeWindowReceipt(" 2 " + start + QByteArray(100'000'000, 'W') + " x\r\n");
        const QByteArray prefix("Error, geen productprijs: ");
        const auto shownWs =
            static_cast<qsizetype>(velmarok::form1::MAX_SHOWN_BYTES) - prefix.size() - start.size();
        const QString message = QString::fromLatin1(prefix) + shownStart +
                                QString(shownWs, QLatin1Char('W')) + QChar(0x2026);

        QList<BoxContents> boxes;
        pressCommand1(boxes);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.at(0).text == message, qPrintable(boxes.at(0).text.right(20)));
        QCOMPARE(field(FieldId::Text1)->text(), QStringLiteral("0"));
        checkWindowStillWorks();
    }

private:
    QLineEdit* field(FieldId id) const {
        return form_->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(static_cast<int>(id) + 1));
    }
    QPushButton* button() const { return form_->findChild<QPushButton*>("Command1"); }

    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 0; i < 7; ++i) {
            texts.append(field(static_cast<FieldId>(i))->text());
        }
        return texts;
    }

    // Presses Command1 with the receipt as it is now and answers every box.
    // While a box is open no field has changed yet; afterwards each field
    // holds a number or its earlier text, no box is left open, and the
    // directory beside the executable is exactly as it was.
    void pressCommand1(QList<BoxContents>& boxes, const ModalAnswerer::Inspect& inspect = {}) {
        const QStringList before = snapshotDirectory(programDirectory());
        {
            ModalAnswerer answerer([this, &inspect](QWidget& box) {
                QCOMPARE(fieldTexts(), EARLIER_TEXTS);
                checkBoxFitsTheScreen(box);
                if (inspect) {
                    inspect(box);
                }
            });
            const FifoRescue rescue(receiptFile());
            QTest::mouseClick(button(), Qt::LeftButton);
            QVERIFY2(!rescue.rescued(), "the press waited for a writer of BON.TXT");
            boxes = answerer.boxes();
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (const BoxContents& box : boxes) {
            QCOMPARE(box.title, QStringLiteral("Velmarok"));
            QCOMPARE(box.buttons, QStringList{"OK"});
            QVERIFY(box.okIsDefault);
            QVERIFY(box.plainText);
        }
        const QStringList after = fieldTexts();
        for (int i = 0; i < 7; ++i) {
            QVERIFY2(
                after.at(i) == EARLIER_TEXTS.at(i) ||
                    velmarok::isNumber(after.at(i).toStdString(), DUTCH),
                qPrintable(QStringLiteral("Text%1 shows %2").arg(i + 1).arg(after.at(i).left(80))));
        }
        QCOMPARE(snapshotDirectory(programDirectory()), before);
    }

    // Typing shipping costs still runs the rules: its VAT and the amount to
    // pay follow, from the goods and the discount that the press left in the
    // model (a press that gives a total starts both from 0).
    void checkWindowStillWorks() const {
        QVERIFY(form_->isEnabled());
        QLineEdit* shipping = field(FieldId::Text3);
        QTest::keyClick(shipping, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(shipping, "20");
        QCOMPARE(shipping->text(), QStringLiteral("20"));
        QCOMPARE(field(FieldId::Text4)->text(), QStringLiteral("3,2"));
        const double toPay = (form_->model().x() + (20 + 3.2)) - form_->model().z();
        QCOMPARE(field(FieldId::Text7)->text(),
                 QString::fromStdString(velmarok::formatNumber(toPay, DUTCH)));
        for (int i = 0; i < 7; ++i) {
            const auto id = static_cast<FieldId>(i);
            QCOMPARE(QString::fromStdString(form_->model().fieldText(id)), field(id)->text());
        }
    }

    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(HostileReceiptTest)
#include "HostileReceiptTest.moc"
