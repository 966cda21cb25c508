// A long reading of BON.TXT shows its progress box and can be stopped: a
// sparse file of 20 GB and a link to /proc/self/pagemap show the box within
// a second, and Stoppen, Escape or the box's close button end the press
// within a second, the window as it was and one message said. A receipt read
// quickly never shows the box, and the rules' boxes of a long reading come
// in file order, each waiting, the progress box hidden while one is open
// and back right after it.

#include "testsupport/Marks.h"
#include "testsupport/WindowReceipt.h"
#include "window/form1/ProgressBoxRule.h"
#include "window/qt/Form1.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>

using velmarok::FieldId;
using velmarok::Form1;
using velmarok::test::DUTCH;
using velmarok::test::GOOD_RECEIPT;
using velmarok::test::windowReceiptPath;
using velmarok::test::writeWindowReceipt;
namespace form1 = velmarok::form1;

namespace {

constexpr qint64 SECOND_MS = 1000;
constexpr qint64 DELAY_MS =
    std::chrono::duration_cast<std::chrono::milliseconds>(form1::PROGRESS_BOX_DELAY).count();

const QString PROGRESS_BOX = QLatin1String(velmarok::PROGRESS_BOX_NAME);
const QString STOPPED_IN_FIRST_LINE =
    QStringLiteral("Het lezen van BON.TXT is gestopt in de eerste regel; het totaal is niet "
                   "bepaald.");

enum class Stop { Button, Escape, CloseButton };

// A file whose bytes are a hole of size, read as zeros without using disk.
void writeSparseReceipt(qint64 size) {
    QFile file(windowReceiptPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.resize(size));
}

// Once it is on the screen: a key typed before that never reaches it.
QDialog* shownProgressBox() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return box != nullptr && box->objectName() == PROGRESS_BOX && box->isVisible() &&
                   box->windowHandle() != nullptr && box->windowHandle()->isExposed()
               ? box
               : nullptr;
}

// Calls look every 10 ms while the application handles its events.
class Poller {
public:
    explicit Poller(std::function<void()> look) {
        QObject::connect(&timer_, &QTimer::timeout, std::move(look));
        timer_.start(10);
    }

private:
    QTimer timer_;
};

} // namespace

class ProgressBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(windowReceiptPath());
        messages_.clear();
        form_ = std::make_unique<Form1>(
            DUTCH, [this](QWidget*, const QString& text) { messages_.append(text); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void cleanup() {
        form_.reset();
        QFile::remove(windowReceiptPath());
    }

    void aLongReadingShowsItsBoxAndStops_data() {
        QTest::addColumn<bool>("pagemap");
        QTest::addColumn<Stop>("stop");
        QTest::newRow("Sparse20GbStoppen") << false << Stop::Button;
        QTest::newRow("Sparse20GbEscape") << false << Stop::Escape;
        QTest::newRow("Sparse20GbCloseButton") << false << Stop::CloseButton;
        QTest::newRow("PagemapStoppen") << true << Stop::Button;
        QTest::newRow("PagemapEscape") << true << Stop::Escape;
    }

    void aLongReadingShowsItsBoxAndStops() {
        QFETCH(bool, pagemap);
        QFETCH(Stop, stop);
        // A total shown and shipping typed: the stopped press keeps them.
        writeWindowReceipt(GOOD_RECEIPT);
        QTest::mouseClick(button(), Qt::LeftButton);
        QTest::keyClicks(field("Text3"), "10");
        const QStringList before = fieldTexts();
        const double x = form_->model().x();
        const double y = form_->model().y();
        messages_.clear();
        if (pagemap) {
            QFile::remove(windowReceiptPath());
            QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), windowReceiptPath()));
        } else {
            writeSparseReceipt(qint64{20} * 1000 * 1000 * 1000);
        }

        QElapsedTimer clock;
        qint64 shownAt = -1;
        qint64 stoppedAt = -1;
        Poller poller([&] {
            QDialog* box = shownProgressBox();
            if (box == nullptr || shownAt >= 0) {
                return;
            }
            shownAt = clock.elapsed();
            checkBoxShows(*box, !pagemap);
            stoppedAt = clock.elapsed();
            switch (stop) {
            case Stop::Button:
                stopButton(*box)->click();
                break;
            case Stop::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Stop::CloseButton:
                box->close();
                break;
            }
        });
        clock.start();
        QTest::mouseClick(button(), Qt::LeftButton);
        const qint64 endedAt = clock.elapsed();

        QVERIFY2(shownAt >= DELAY_MS && shownAt < SECOND_MS, qPrintable(QString::number(shownAt)));
        QVERIFY2(endedAt - stoppedAt < SECOND_MS, qPrintable(QString::number(endedAt - stoppedAt)));
        QCOMPARE(messages_, QStringList{STOPPED_IN_FIRST_LINE});
        QCOMPARE(fieldTexts(), before);
        QCOMPARE(form_->model().x(), x);
        QCOMPARE(form_->model().y(), y);
        QVERIFY(form_->findChild<QDialog*>(PROGRESS_BOX) == nullptr);
    }

    // A press that reaches the button while the box shows (a screen
    // reader's action, a click from another program) starts nothing.
    void aPressWhileTheBoxShowsStartsNothing() {
        writeSparseReceipt(qint64{20} * 1000 * 1000 * 1000);
        int presses = 0;
        Poller poller([&] {
            if (QDialog* box = shownProgressBox(); box != nullptr && presses++ == 0) {
                button()->click();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(messages_, QStringList{STOPPED_IN_FIRST_LINE});
        QCOMPARE(field("Text1")->text(), QString());
    }

    void aQuickReadingShowsNoBox_data() {
        QTest::addColumn<QByteArray>("receipt");
        QTest::addColumn<QString>("total");
        QFile sample(QStringLiteral(SAMPLE_RECEIPT));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QTest::newRow("Sample") << sample.readAll() << QStringLiteral("31,47");
        QByteArray fiveMegabytes;
        const QByteArray line = " 1 Clip 1,00 1,00\r\n";
        while (fiveMegabytes.size() < 5 * 1000 * 1000) {
            fiveMegabytes += line;
        }
        QTest::newRow("FiveMegabytes")
            << fiveMegabytes << QString::number(fiveMegabytes.size() / line.size());
    }

    void aQuickReadingShowsNoBox() {
        QFETCH(QByteArray, receipt);
        QFETCH(QString, total);
        writeWindowReceipt(receipt);
        bool boxShown = false;
        Poller poller([&] { boxShown = boxShown || shownProgressBox() != nullptr; });
        QTest::mouseClick(button(), Qt::LeftButton);
        QVERIFY(!boxShown);
        QVERIFY(form_->findChild<QDialog*>(PROGRESS_BOX) == nullptr);
        QCOMPARE(field("Text1")->text(), total);
    }

    // Doubtful lines after 2 GB of zeros, which take seconds to read, and
    // each followed by some hundred megabytes more: their real boxes come in
    // file order, each open until answered, with the progress box hidden
    // meanwhile and back right after it.
    void theRulesBoxesComeInOrderBetweenTheProgress() {
        form_ = std::make_unique<Form1>(DUTCH);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        {
            QFile file(windowReceiptPath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.seek(qint64{2} * 1000 * 1000 * 1000));
            QCOMPARE(file.write("\r\n"), 2);
            const QByteArrayList lines{" 2 Kabel 1,50 3,10\r\n", " 1 Lamp 4,95 4,00\r\n",
                                       " 2 Stekker\r\n"};
            for (const QByteArray& line : lines) {
                QCOMPARE(file.write(line), line.size());
                QVERIFY(file.seek(file.pos() + qint64{300} * 1000 * 1000));
                QCOMPARE(file.write("\r\n"), 2);
            }
        }
        // Each rule box stays open this long before it is answered.
        constexpr qint64 OPEN_MS = 300;
        QStringList seen;
        QElapsedTimer boxOpen;
        bool progressWhileBoxOpen = false;
        Poller poller([&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (shownProgressBox() != nullptr) {
                if (seen.isEmpty() || seen.last() != QStringLiteral("progress")) {
                    seen.append(QStringLiteral("progress"));
                }
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            const auto* progress = form_->findChild<QDialog*>(PROGRESS_BOX);
            progressWhileBoxOpen =
                progressWhileBoxOpen || (progress != nullptr && progress->isVisible());
            if (seen.isEmpty() || seen.last() != box->text()) {
                seen.append(box->text());
                boxOpen.start();
            } else if (boxOpen.elapsed() >= OPEN_MS) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        QTest::mouseClick(button(), Qt::LeftButton);

        QCOMPARE(seen, (QStringList{"progress", "Fout berekening! 3 <> 3,1", "progress",
                                    "Fout berekening! 4,95 <> 4", "progress",
                                    "Error, geen productprijs: Stekker", "progress"}));
        QVERIFY(!progressWhileBoxOpen);
        QCOMPARE(field("Text1")->text(), QStringLiteral("7,1"));
    }

private:
    void checkBoxShows(QDialog& box, bool sizeKnown) {
        QCOMPARE(box.windowTitle(), QStringLiteral("Velmarok"));
        QVERIFY(box.isModal());
        QStringList labels;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            labels.append(label->text());
        }
        QVERIFY2(labels.contains(QStringLiteral("BON.TXT wordt gelezen \u2026")),
                 qPrintable(labels.join('|')));
        auto* bar = box.findChild<QProgressBar*>();
        QVERIFY(bar != nullptr);
        // The size of /proc's files is unknown: a busy bar.
        QCOMPARE(bar->maximum() > 0, sizeKnown);
        QVERIFY(stopButton(box) != nullptr);
    }

    static QPushButton* stopButton(QDialog& box) {
        for (QPushButton* button : box.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Stoppen")) {
                return button;
            }
        }
        return nullptr;
    }

    QStringList fieldTexts() {
        QStringList texts;
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
            texts.append(field(name)->text());
        }
        return texts;
    }

    QPushButton* button() { return form_->findChild<QPushButton*>(QStringLiteral("Command1")); }
    QLineEdit* field(const char* name) {
        return form_->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    std::unique_ptr<Form1> form_;
    QStringList messages_;
};

QTEST_MAIN(ProgressBoxTest)
#include "ProgressBoxTest.moc"
