// The window as it first appears: captions, positions, fonts, focus order.

#include "testsupport/Contrast.h"
#include "testsupport/Marks.h"
#include "window/form1/FontFit.h"
#include "window/form1/Form1Layout.h"
#include "window/qt/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

using velmarok::Form1;

namespace {

using velmarok::test::DUTCH;

velmarok::test::Rgb rgbOf(const QColor& colour) {
    return {colour.redF(), colour.greenF(), colour.blueF()};
}

double luminance(const QColor& colour) {
    return velmarok::test::luminance(rgbOf(colour));
}

double contrast(const QColor& a, const QColor& b) {
    return velmarok::test::contrast(rgbOf(a), rgbOf(b));
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form_ = std::make_unique<Form1>(DUTCH);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void windowHasCaptionAndFixedClientArea() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Velmarok bon calculator"));
        QCOMPARE(form_->size(), QSize(271, 340));
        QCOMPARE(form_->minimumSize(), QSize(271, 340));
        QCOMPARE(form_->maximumSize(), QSize(271, 340));
        // The window manager is asked for no maximise, which would do nothing.
        QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    void windowHoldsTheSixteenItemsAndNothingElse() {
        QStringList names;
        for (const QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            names.append(child->objectName());
        }
        names.sort();
        QCOMPARE(names, QStringList({"Command1", "Label1", "Label2", "Label3", "Label4", "Label5",
                                     "Label6", "Label7", "Line1", "Text1", "Text2", "Text3",
                                     "Text4", "Text5", "Text6", "Text7"}));
    }

    void itemHasCaptionAndGeometry_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Command1") << "Open BON.TXT en bepaal het totaal!" << QRect(8, 8, 257, 33);
        QTest::newRow("Label1") << "Totaalbedrag bon:" << QRect(8, 56, 153, 25);
        QTest::newRow("Text1") << "" << QRect(168, 56, 97, 25);
        QTest::newRow("Label6") << "BTW (Mw.St.) 16%:" << QRect(8, 88, 161, 25);
        QTest::newRow("Text2") << "" << QRect(168, 88, 97, 25);
        QTest::newRow("Label4") << "Verzendkosten:" << QRect(8, 136, 153, 25);
        QTest::newRow("Text3") << "" << QRect(168, 136, 97, 25);
        QTest::newRow("Label7") << "BTW (Mw.St.) 16%:" << QRect(8, 168, 161, 25);
        QTest::newRow("Text4") << "" << QRect(168, 168, 97, 25);
        QTest::newRow("Label2") << "Gekregen korting:" << QRect(8, 216, 153, 25);
        QTest::newRow("Text5") << "" << QRect(168, 216, 97, 25);
        QTest::newRow("Label3") << "BTW (Mw.St.) 16%:" << QRect(8, 248, 161, 25);
        QTest::newRow("Text6") << "" << QRect(168, 248, 97, 25);
        QTest::newRow("Line1") << "" << QRect(8, 288, 256, 1);
        QTest::newRow("Label5") << "Te betalen:" << QRect(16, 304, 153, 25);
        QTest::newRow("Text7") << "" << QRect(168, 304, 97, 25);
    }

    void itemHasCaptionAndGeometry() {
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        auto* item = form_->findChild<QWidget*>(QTest::currentDataTag());
        QVERIFY(item != nullptr);
        QCOMPARE(item->geometry(), geometry);
        QVERIFY(item->isVisible());
        if (auto* button = qobject_cast<QPushButton*>(item)) {
            QCOMPARE(button->text(), caption);
        } else if (auto* label = qobject_cast<QLabel*>(item)) {
            QCOMPARE(label->text(), caption);
        } else if (auto* field = qobject_cast<QLineEdit*>(item)) {
            QCOMPARE(field->text(), caption);
        }
    }

    void labelsUseTheBoldCaptionFont() {
        const QList<QLabel*> labels = form_->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 7);
        for (const QLabel* label : labels) {
            const QFont font = label->font();
            QVERIFY2(QFontMetrics(font).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            // 12 pt on the layout's 96 dpi screen.
            QCOMPARE(font.pixelSize(),
                     velmarok::form1::pixelsOfPoints(velmarok::form1::CAPTION_FONT.pointSize));
            QCOMPARE(font.weight(), QFont::Bold);
            QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        }
    }

    void buttonAndFieldsUseTheDefaultFont() {
        QVERIFY(!form_->testAttribute(Qt::WA_SetFont));
        QList<QWidget*> controls{form_->findChild<QPushButton*>("Command1")};
        for (QLineEdit* field : form_->findChildren<QLineEdit*>()) {
            controls.append(field);
        }
        QCOMPARE(controls.size(), 8);
        for (const QWidget* control : controls) {
            QVERIFY2(!control->testAttribute(Qt::WA_SetFont), qPrintable(control->objectName()));
            QCOMPARE(control->font(), QApplication::font(control));
        }
    }

    void labelsAreLeftAlignedPlainAndBoundToTheirField_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("Label1") << "Text1";
        QTest::newRow("Label6") << "Text2";
        QTest::newRow("Label4") << "Text3";
        QTest::newRow("Label7") << "Text4";
        QTest::newRow("Label2") << "Text5";
        QTest::newRow("Label3") << "Text6";
        QTest::newRow("Label5") << "Text7";
    }

    void labelsAreLeftAlignedPlainAndBoundToTheirField() {
        QFETCH(QString, field);
        auto* label = form_->findChild<QLabel*>(QTest::currentDataTag());
        auto* control = form_->findChild<QLineEdit*>(field);
        QVERIFY(label != nullptr && control != nullptr);
        QVERIFY(label->alignment() & Qt::AlignLeft);
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->text().contains(QLatin1Char('&')));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->buddy(), control);
        QCOMPARE(control->accessibleName(), label->text());
    }

    // The three VAT fields share a caption; their descriptions tell them apart.
    void fieldsTellScreenReadersWhatTheyHold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("Text1") << "Totaalbedrag bon:"
                               << "";
        QTest::newRow("Text2") << "BTW (Mw.St.) 16%:"
                               << "BTW over het totaalbedrag van de bon";
        QTest::newRow("Text3") << "Verzendkosten:"
                               << "";
        QTest::newRow("Text4") << "BTW (Mw.St.) 16%:"
                               << "BTW over de verzendkosten";
        QTest::newRow("Text5") << "Gekregen korting:"
                               << "";
        QTest::newRow("Text6") << "BTW (Mw.St.) 16%:"
                               << "BTW over de gekregen korting";
        QTest::newRow("Text7") << "Te betalen:"
                               << "";
    }

    void fieldsTellScreenReadersWhatTheyHold() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* field = form_->findChild<QLineEdit*>(QTest::currentDataTag());
        QVERIFY(field != nullptr);
        QCOMPARE(field->accessibleName(), name);
        QCOMPARE(field->accessibleDescription(), description);
    }

    // A screen reader that joins a text's attribute runs to find its language
    // speaks what those runs cover: every run is the whole text.
    void fieldsTellScreenReadersTheirWholeText() {
        auto* field = form_->findChild<QLineEdit*>("Text7");
        field->setText(QStringLiteral("36,51"));
        field->setFocus();
        field->selectAll();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(field);
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->role(), QAccessible::EditableText);
        QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("Te betalen:"));
        QCOMPARE(shown->text(QAccessible::Value), QStringLiteral("36,51"));
        QVERIFY(shown->state().editable);
        QAccessibleTextInterface* text = shown->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("36,51"));
        for (int offset = 0; offset < 5; ++offset) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->attributes(offset, &start, &end), QString());
            QCOMPARE(std::pair(start, end), std::pair(0, 5));
        }
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 5));
        QVERIFY(shown->editableTextInterface() != nullptr);
    }

    // Four captions reach one pixel into the field column; the field wins.
    void fieldsAreDrawnOverTheirCaptions() {
        for (const char* name : {"Text2", "Text4", "Text6", "Text7"}) {
            const QWidget* field = form_->findChild<QWidget*>(name);
            QCOMPARE(form_->childAt(field->geometry().topLeft() + QPoint(0, 10)), field);
        }
    }

    void lineIsOnePlainPixelRow() {
        auto* line = form_->findChild<QFrame*>("Line1");
        QCOMPARE(line->frameShape(), QFrame::HLine);
        QCOMPARE(line->frameShadow(), QFrame::Plain);
        QCOMPARE(line->focusPolicy(), Qt::NoFocus);

        const QImage image = form_->grab().toImage();
        const QColor background = image.pixelColor(100, 280);
        for (int x = 8; x < 264; ++x) {
            QVERIFY2(image.pixelColor(x, 288) != background, qPrintable(QString::number(x)));
        }
        QCOMPARE(image.pixelColor(7, 288), background);
        QCOMPARE(image.pixelColor(264, 288), background);
        QCOMPARE(image.pixelColor(100, 287), background);
        QCOMPARE(image.pixelColor(100, 289), background);
    }

    // The receipt total is disabled, yet its amount is drawn as legibly as
    // any other, on a light and on a dark palette.
    void theReceiptTotalIsDrawnLegibly_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("Light") << false;
        QTest::newRow("Dark") << true;
    }

    void theReceiptTotalIsDrawnLegibly() {
        QFETCH(bool, dark);
        // A desktop's theme may give line edits a palette of their own.
        const QPalette before = QApplication::palette("QLineEdit");
        if (dark) {
            QPalette palette = before;
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                palette.setColor(group, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
                palette.setColor(group, QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
            }
            palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0x32, 0x32, 0x32));
            palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x6E, 0x6E));
            QApplication::setPalette(palette, "QLineEdit");
        }
        auto* total = form_->findChild<QLineEdit*>("Text1");
        total->setText(QStringLiteral("31,47"));
        const QImage image = total->grab().toImage();
        QApplication::setPalette(before, "QLineEdit");

        const QColor background = image.pixelColor(image.width() - 4, image.height() / 2);
        double best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width() / 2; ++x) {
                best = std::max(best, contrast(image.pixelColor(x, y), background));
            }
        }
        QCOMPARE(luminance(background) < 0.1, dark);
        QVERIFY2(best >= velmarok::test::LEGIBLE_CONTRAST, qPrintable(QString::number(best)));
    }

    void onlyTheReceiptTotalIsDisabled() {
        for (const QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QCOMPARE(child->isEnabled(), child->objectName() != QStringLiteral("Text1"));
        }
    }

    void focusStartsOnTheButtonWithNoBoxOpen() {
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), form_->findChild<QWidget*>("Command1"));
    }

    // A keyboard user sees at start where Space acts: the button looks other
    // than it does once the focus has moved on.
    void theButtonShowsItsFocusAtStart() {
        auto* button = form_->findChild<QPushButton*>("Command1");
        const QImage atStart = button->grab().toImage();
        QTest::keyClick(button, Qt::Key_Tab);
        QVERIFY(!button->hasFocus());
        QVERIFY(atStart != button->grab().toImage());
    }

    // The disabled receipt total is passed over by the focus in every way.
    void theReceiptTotalNeverTakesTheFocus() {
        auto* total = form_->findChild<QLineEdit*>("Text1");
        QCOMPARE(total->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, total->geometry().center());
        QCOMPARE(QApplication::focusWidget(), form_->findChild<QWidget*>("Command1"));
    }

    void tabVisitsTheControlsInTabIndexOrder() {
        const QStringList forward{"Text5", "Text3", "Text6", "Text7", "Text2", "Text4", "Command1"};
        for (const QString& next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        const QStringList backward{"Text4", "Text2", "Text7",   "Text6",
                                   "Text3", "Text5", "Command1"};
        for (const QString& next : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    // Enter in a field must not press the button: no evaluation runs, so no
    // field is written.
    void enterInAFieldPressesNothing() {
        auto* button = form_->findChild<QPushButton*>("Command1");
        QVERIFY(!button->isDefault() && !button->autoDefault());
        auto* field = form_->findChild<QLineEdit*>("Text3");
        field->setFocus();
        int presses = 0;
        connect(button, &QPushButton::clicked, this, [&presses] { ++presses; });
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(presses, 0);
    }

private:
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
