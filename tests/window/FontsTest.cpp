// Every caption, the button's text and the longest amounts are shown whole,
// whatever font the desktop gives the window: each text's width in its
// control's own font, measured against the room that the control's style
// leaves it.

#include "calculator/CalculatorModel.h"
#include "testsupport/Marks.h"
#include "window/form1/FontFit.h"
#include "window/form1/Form1Layout.h"
#include "window/qt/Form1.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using velmarok::FieldId;
using velmarok::Form1;

namespace {

using velmarok::test::DUTCH;

// What the desktop's fonts of 9 to 12 pt are in each of the faces that
// desktops commonly give.
const QStringList FACES{"DejaVu Sans", "Liberation Sans", "Noto Sans"};
constexpr int SMALLEST_POINTS = 9;
constexpr int LARGEST_POINTS = 12;

// The longest forms that the model writes: fifteen digits with an exponent.
const QStringList LONG_AMOUNTS{"1,43209875254321E+16", "-1,23456789012345E-100"};

// The width that text takes in font, with what its first and last glyphs
// overhang.
int inkWidth(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(text);
    return std::max(metrics.horizontalAdvance(text), ink.right() + 1) - std::min(0, ink.left());
}

// The field draws its text from the first character's place to the last's
// without scrolling in between: both ends are in sight at once.
bool showsItsWholeText(velmarok::AmountField& field) {
    field.end(false);
    static_cast<void>(field.grab());
    const QRect atEnd = field.caretRect();
    field.home(false);
    static_cast<void>(field.grab());
    const QRect atStart = field.caretRect();
    const int drawn = atEnd.center().x() - atStart.center().x();
    return std::abs(drawn - QFontMetrics(field.font()).horizontalAdvance(field.text())) <= 1 &&
           field.rect().contains(atEnd.center()) && field.rect().contains(atStart.center());
}

// Too long even at the smallest size, the amount is drawn as its start and
// its end, exponent and all, with an ellipsis between: exactly as a field
// that holds that shortened text draws it, which shows it whole.
bool showsStartAndEnd(velmarok::AmountField& field) {
    const QString amount = field.text();
    const QString shown = field.shownText();
    const qsizetype gap = shown.indexOf(QChar(0x2026));
    const QString exponent = amount.mid(amount.indexOf(QLatin1Char('E')));
    if (gap <= 0 || !amount.startsWith(shown.left(gap)) || !amount.endsWith(shown.mid(gap + 1)) ||
        !shown.endsWith(exponent) ||
        QFontInfo(field.font()).pixelSize() != velmarok::form1::SMALLEST_FONT_PIXELS) {
        return false;
    }
    velmarok::AmountField twin;
    twin.setEnabled(field.isEnabled());
    twin.setFont(field.font());
    twin.resize(field.size());
    twin.setText(shown);
    twin.home(false);
    // A window and a widget without one are grabbed in formats of their own.
    const auto drawn = [](QWidget& widget) {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    return showsItsWholeText(twin) && drawn(twin) == drawn(field);
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { desktopFont_ = QApplication::font(); }
    void cleanup() {
        form_.reset();
        QApplication::setFont(desktopFont_);
    }

    void textsFitTheirControls_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("points");
        for (const QString& face : FACES) {
            for (int points = SMALLEST_POINTS; points <= LARGEST_POINTS; ++points) {
                QTest::addRow("%s %dpt", qPrintable(face), points) << face << points;
            }
        }
    }

    void textsFitTheirControls() {
        QFETCH(QString, face);
        QFETCH(int, points);
        QVERIFY(useDesktopFont(face, points));

        const QList<QLabel*> labels = form_->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 7);
        for (const QLabel* label : labels) {
            // A column of captions in one size.
            QCOMPARE(label->font(), labels.front()->font());
            const QRect room = label->contentsRect();
            QVERIFY2(inkWidth(label->font(), label->text()) <= room.width(),
                     qPrintable(label->text()));
            QVERIFY2(QFontMetrics(label->font()).height() <= room.height(),
                     qPrintable(label->text()));
        }

        auto* button = form_->findChild<QPushButton*>("Command1");
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(inkWidth(button->font(), button->text()) <= room.width(),
                 qPrintable(QString::number(inkWidth(button->font(), button->text()))));
        QVERIFY(QFontMetrics(button->font()).height() <= room.height());
        // The button is drawn smaller only where the desktop's font would not fit.
        QVERIFY(QFontInfo(button->font()).pixelSize() <=
                QFontInfo(QApplication::font()).pixelSize());
    }

    void longAmountsAreShownWhole_data() { textsFitTheirControls_data(); }

    void longAmountsAreShownWhole() {
        QFETCH(QString, face);
        QFETCH(int, points);
        QVERIFY(useDesktopFont(face, points));
        for (const QString& amount : LONG_AMOUNTS) {
            for (const FieldId id : {FieldId::Text1, FieldId::Text7}) {
                form_->showFieldText(id, amount.toStdString());
                velmarok::AmountField& field = form_->field(id);
                QCOMPARE(field.text(), amount);
                const QString where = field.objectName() + " " + amount;
                QVERIFY2(QFontInfo(field.font()).pixelSize() >=
                             velmarok::form1::SMALLEST_FONT_PIXELS,
                         qPrintable(where));
                if (field.shownText() == amount) {
                    QVERIFY2(showsItsWholeText(field), qPrintable(where));
                } else {
                    QVERIFY2(showsStartAndEnd(field), qPrintable(where + " " + field.shownText()));
                }
            }
        }
    }

    // A short amount keeps the desktop's font; a long one typed away gives it
    // back.
    void aFieldShrinksOnlyWhileItsTextIsLong() {
        QVERIFY(useDesktopFont(QStringLiteral("DejaVu Sans"), LARGEST_POINTS));
        QLineEdit& field = form_->field(FieldId::Text3);
        const int desktopPixels = QFontInfo(QApplication::font()).pixelSize();
        form_->showFieldText(FieldId::Text3, "36,51");
        QCOMPARE(QFontInfo(field.font()).pixelSize(), desktopPixels);
        form_->showFieldText(FieldId::Text3, LONG_AMOUNTS.front().toStdString());
        QVERIFY(QFontInfo(field.font()).pixelSize() < desktopPixels);

        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, QStringLiteral("4,95"));
        QCOMPARE(field.text(), QStringLiteral("4,95"));
        QCOMPARE(form_->model().fieldText(FieldId::Text3), "4,95");
        QCOMPARE(QFontInfo(field.font()).pixelSize(), desktopPixels);
    }

    // With Liberation Sans, which the program's install line names, the
    // captions keep the layout's 12 pt bold.
    void captionsKeepTheirSizeWithTheNamedFonts() {
        QVERIFY(useDesktopFont(QStringLiteral("DejaVu Sans"), LARGEST_POINTS));
        for (const QLabel* label : form_->findChildren<QLabel*>()) {
            const QFontInfo shown(label->font());
            QCOMPARE(shown.family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(shown.pixelSize(),
                     velmarok::form1::pixelsOfPoints(velmarok::form1::CAPTION_FONT.pointSize));
            QCOMPARE(shown.bold(), true);
        }
    }

private:
    // The desktop's font, which the window is built in; a face missing here
    // is one that scripts/dependencies/test.txt installs.
    bool useDesktopFont(const QString& face, int points) {
        const QFont font(face, points);
        if (QFontInfo(font).family() != face) {
            qWarning("%s is not installed", qPrintable(face));
            return false;
        }
        QApplication::setFont(font);
        form_ = std::make_unique<Form1>(DUTCH);
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get());
    }

    QFont desktopFont_;
    std::unique_ptr<Form1> form_;
};

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
