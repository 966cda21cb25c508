// The window reads amounts with the marks of the user's locale, which Qt
// takes from the environment (LC_ALL); each run checks the locale that it
// was started under.

#include "testsupport/Marks.h"
#include "testsupport/WindowReceipt.h"
#include "window/form1/UsableMarks.h"
#include "window/qt/Form1.h"
#include "window/qt/LocaleMarks.h"
#include "window/qt/QtTranslations.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

bool runningUnder(const char* locale) {
    return qgetenv("LC_ALL") == locale;
}

// Every locale that the C library has here.
QStringList installedLocales() {
    QProcess locale;
    locale.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    if (!locale.waitForFinished()) {
        return {};
    }
    return QString::fromLocal8Bit(locale.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What formatNumber writes under marks, read back under them; empty when all
// of it reads back as written.
QString unreadAmounts(const velmarok::LocaleMarks& marks) {
    constexpr std::array<double, 10> AMOUNTS{0,   12.5,   -12.5, 1234.56, 0.01,
                                             1.6, -0.125, 1e-5,  1.5e20,  9876543210.98};
    QString unread;
    for (const double amount : AMOUNTS) {
        const std::string text = velmarok::formatNumber(amount, marks);
        const velmarok::Number<double> read = velmarok::toDouble(text, marks);
        if (!read || *read != amount) {
            unread += QString::fromStdString(text) + u' ';
        }
    }
    return unread;
}

// The texts of the fields and the messages of one press of the button.
struct PressResult {
    QStringList messages;
    QStringList fields;
};

PressResult press(const velmarok::LocaleMarks& marks) {
    PressResult result;
    velmarok::Form1 form(
        marks, [&result](QWidget*, const QString& text) { result.messages.append(text); });
    form.findChild<QPushButton*>()->click();
    for (const velmarok::FieldId field :
         {velmarok::FieldId::Text1, velmarok::FieldId::Text2, velmarok::FieldId::Text7}) {
        result.fields.append(form.field(field).text());
    }
    return result;
}

} // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void systemMarks_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("grouping");
        QTest::newRow("nl_NL.UTF-8") << ","
                                     << ".";
        QTest::newRow("en_US.UTF-8") << "."
                                     << ",";
        QTest::newRow("fr_FR.UTF-8") << "," << QStringLiteral(u"\u202F");
    }

    void systemMarks() {
        if (!runningUnder(QTest::currentDataTag())) {
            QSKIP("run with LC_ALL set to this row's locale");
        }
        QFETCH(QString, decimal);
        QFETCH(QString, grouping);
        const velmarok::LocaleMarks marks = velmarok::localeMarks(QLocale::system());
        QCOMPARE(marks.decimal, decimal.toStdString());
        QCOMPARE(marks.grouping, grouping.toStdString());
    }

    // 1000.5 with the locale's grouping mark and decimal separator; its VAT
    // comes back with the locale's decimal separator.
    void windowUsesSystemMarks_data() {
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("vat");
        QTest::newRow("nl_NL.UTF-8") << "1.000,5"
                                     << "160,08";
        QTest::newRow("en_US.UTF-8") << "1,000.5"
                                     << "160.08";
        QTest::newRow("fr_FR.UTF-8") << "1 000,5"
                                     << "160,08";
    }

    void windowUsesSystemMarks() {
        if (!runningUnder(QTest::currentDataTag())) {
            QSKIP("run with LC_ALL set to this row's locale");
        }
        QFETCH(QString, shipping);
        QFETCH(QString, vat);
        velmarok::Form1 form;
        QTest::keyClicks(form.findChild<QLineEdit*>("Text3"), shipping);
        QCOMPARE(form.findChild<QLineEdit*>("Text4")->text(), vat);
    }

    // Qt's own texts, such as a field's context menu, are Dutch for a Dutch
    // user and stay English for anyone else.
    void qtTextsAreDutchOnlyForDutchUsers_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("undo");
        QTest::newRow("nl_NL.UTF-8") << true << "&Ongedaan maken";
        QTest::newRow("en_US.UTF-8") << false << "&Undo";
        QTest::newRow("fr_FR.UTF-8") << false << "&Undo";
    }

    void qtTextsAreDutchOnlyForDutchUsers() {
        if (!runningUnder(QTest::currentDataTag())) {
            QSKIP("run with LC_ALL set to this row's locale");
        }
        QFETCH(bool, dutch);
        QFETCH(QString, undo);
        QTranslator translations;
        QCOMPARE(velmarok::loadQtTranslations(translations, QLocale::system()), dutch);
        QCoreApplication::installTranslator(&translations);
        QLineEdit field;
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        const QString first = menu->actions().value(0)->text();
        QCoreApplication::removeTranslator(&translations);
        QVERIFY2(first.startsWith(undo), qPrintable(first));
    }

    // Where Qt does not know the user's locale, the C library's marks are
    // taken: a Dutch receipt reads as it does under the Dutch marks.
    void sampleReceiptReadsAsUnderDutchMarks_data() {
        QTest::addColumn<int>("unused");
        QTest::newRow("nl_NL.UTF-8") << 0;
        QTest::newRow("li_NL.UTF-8") << 0;
        QTest::newRow("pap_AW.UTF-8") << 0;
    }

    void sampleReceiptReadsAsUnderDutchMarks() {
        if (!runningUnder(QTest::currentDataTag())) {
            QSKIP("run with LC_ALL set to this row's locale");
        }
        QFile sample(QStringLiteral(SAMPLE_RECEIPT));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        velmarok::test::writeWindowReceipt(sample.readAll());
        const velmarok::LocaleMarks marks = velmarok::systemMarks();
        QCOMPARE(marks.decimal, std::string(","));
        const PressResult system = press(marks);
        const PressResult dutch = press(velmarok::test::DUTCH);
        QCOMPARE(system.messages, dutch.messages);
        QCOMPARE(system.fields, dutch.fields);
        QVERIFY(!dutch.fields.value(0).isEmpty());
    }

    // The locales whose marks Qt does not know but the C library does; each
    // has a decimal comma.
    void cLibraryNamesTheMarksQtLacks_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"li_NL", "pap_AW", "pap_CW", "lij_IT", "crh_UA", "csb_PL",
                                   "ht_HT", "mhr_RU", "sgs_LT", "agr_PE", "ayc_PE", "quz_PE"}) {
            QTest::newRow(locale) << QString::fromLatin1(locale);
        }
    }

    void cLibraryNamesTheMarksQtLacks() {
        QFETCH(QString, locale);
        const QByteArray name = locale.toLatin1();
        if (!installedLocales().contains(locale)) {
            QSKIP("the locale is not installed");
        }
        QCOMPARE(velmarok::marksOfLocale(QLocale(locale), name.constData()).decimal,
                 std::string(","));
    }

    // Whatever locale the user runs, and whichever source names its marks,
    // what the program writes reads back as the amount it wrote.
    void everyInstalledLocaleReadsBackWhatItWrites() {
        const QStringList locales = installedLocales();
        QVERIFY(!locales.isEmpty());
        for (const QString& locale : locales) {
            const QByteArray name = locale.toLocal8Bit();
            const QLocale qtLocale(locale);
            const velmarok::LocaleMarks qt = velmarok::localeMarks(qtLocale);
            const std::optional<velmarok::LocaleMarks> cLibrary =
                velmarok::cLibraryMarks(name.constData());
            QVERIFY2(cLibrary.has_value(), name.constData());
            for (const velmarok::LocaleMarks& marks :
                 {velmarok::marksOfLocale(qtLocale, name.constData()),
                  velmarok::form1::marksToRunWith(qt, qt),
                  velmarok::form1::marksToRunWith(*cLibrary, *cLibrary)}) {
                const QString unread = unreadAmounts(marks);
                QVERIFY2(unread.isEmpty(), qPrintable(locale + QStringLiteral(": ") + unread));
            }
        }
    }
};

QTEST_MAIN(LocaleTest)
#include "LocaleTest.moc"
