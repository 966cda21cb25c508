// The window reads amounts with the marks of the user's locale, which Qt
// takes from the environment (LC_ALL); each run checks the locale that it
// was started under.

#include "window/qt/Form1.h"
#include "window/qt/LocaleMarks.h"
#include "window/qt/QtTranslations.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <string>

namespace {

bool runningUnder(const char* locale) {
    return qgetenv("LC_ALL") == locale;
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
};

QTEST_MAIN(LocaleTest)
#include "LocaleTest.moc"
