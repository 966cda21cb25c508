#include "window/Form1.h"

#include "window/DisplayText.h"
#include "window/ExecutableDirectory.h"
#include "window/LocaleMarks.h"
#include "window/MessageBox.h"

#include <QFont>
#include <QLocale>

#include <array>
#include <cstddef>
#include <limits>
#include <utility>

namespace velmarok {
namespace {

// The layout is drawn in twips, 1/1440 inch; 15 of them make one
// device-independent pixel, which Qt scales to the screen.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

constexpr int TWIPS_PER_PIXEL = 15;

QRect toPixels(TwipsRect area) {
    return {area.left / TWIPS_PER_PIXEL, area.top / TWIPS_PER_PIXEL, area.width / TWIPS_PER_PIXEL,
            area.height / TWIPS_PER_PIXEL};
}

constexpr TwipsRect CLIENT_AREA{0, 0, 4065, 5100};

// The line runs from (120, 4320) to (3960, 4320); a frame one pixel high
// draws it on its only row.
constexpr TwipsRect LINE_AREA{120, 4320, 3840, TWIPS_PER_PIXEL};

constexpr std::array ALL_FIELDS{FieldId::Text1, FieldId::Text2, FieldId::Text3, FieldId::Text4,
                                FieldId::Text5, FieldId::Text6, FieldId::Text7};

QFont captionFont() {
    QFont font;
    // Where the face is missing, a sans-serif of its width keeps every caption
    // inside its box; DejaVu Sans, the last resort, is wider.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

void place(QWidget& control, const QString& name, TwipsRect area) {
    control.setObjectName(name);
    control.setGeometry(toPixels(area));
}

void setUpCaption(QLabel& label, const QString& name, const QString& caption, TwipsRect area) {
    place(label, name, area);
    label.setText(caption);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setWordWrap(false);
    label.setFont(captionFont());
}

void setUpField(QLineEdit& field, const QString& name, QLabel& caption, TwipsRect area) {
    place(field, name, area);
    field.setMaxLength(std::numeric_limits<int>::max());
    field.setAccessibleName(caption.text());
    caption.setBuddy(&field);
    // Where a caption reaches into the field's column, the field is drawn on top.
    field.raise();
}

} // namespace

Form1::Form1(QWidget* parent) : Form1(localeMarks(QLocale::system()), parent) {}

Form1::Form1(LocaleMarks marks, QWidget* parent) : QWidget(parent), model_(std::move(marks), this) {
    layOut();

    connect(&Command1, &QPushButton::clicked, this,
            [this] { model_.runEvaluation(executableDirectory(), *this); });
    for (const FieldId id : ALL_FIELDS) {
        connect(&control(id), &QLineEdit::textChanged, this,
                [this, id](const QString& text) { model_.editField(id, text.toStdString()); });
    }
}

void Form1::layOut() {
    setWindowTitle(QStringLiteral("Velmarok bon calculator"));
    setFixedSize(toPixels(CLIENT_AREA).size());

    place(Command1, QStringLiteral("Command1"), {120, 120, 3855, 495});
    Command1.setText(QStringLiteral("Open BON.TXT en bepaal het totaal!"));
    // Enter in a field presses nothing.
    Command1.setAutoDefault(false);
    Command1.setDefault(false);

    setUpCaption(Label1, QStringLiteral("Label1"), QStringLiteral("Totaalbedrag bon:"),
                 {120, 840, 2295, 375});
    setUpCaption(Label6, QStringLiteral("Label6"), QStringLiteral("BTW (Mw.St.) 16%:"),
                 {120, 1320, 2415, 375});
    setUpCaption(Label4, QStringLiteral("Label4"), QStringLiteral("Verzendkosten:"),
                 {120, 2040, 2295, 375});
    setUpCaption(Label7, QStringLiteral("Label7"), QStringLiteral("BTW (Mw.St.) 16%:"),
                 {120, 2520, 2415, 375});
    setUpCaption(Label2, QStringLiteral("Label2"), QStringLiteral("Gekregen korting:"),
                 {120, 3240, 2295, 375});
    setUpCaption(Label3, QStringLiteral("Label3"), QStringLiteral("BTW (Mw.St.) 16%:"),
                 {120, 3720, 2415, 375});
    setUpCaption(Label5, QStringLiteral("Label5"), QStringLiteral("Te betalen:"),
                 {240, 4560, 2295, 375});

    place(Line1, QStringLiteral("Line1"), LINE_AREA);
    Line1.setFrameShape(QFrame::HLine);
    Line1.setFrameShadow(QFrame::Plain);

    setUpField(Text1, QStringLiteral("Text1"), Label1, {2520, 840, 1455, 375});
    setUpField(Text2, QStringLiteral("Text2"), Label6, {2520, 1320, 1455, 375});
    setUpField(Text3, QStringLiteral("Text3"), Label4, {2520, 2040, 1455, 375});
    setUpField(Text4, QStringLiteral("Text4"), Label7, {2520, 2520, 1455, 375});
    setUpField(Text5, QStringLiteral("Text5"), Label2, {2520, 3240, 1455, 375});
    setUpField(Text6, QStringLiteral("Text6"), Label3, {2520, 3720, 1455, 375});
    setUpField(Text7, QStringLiteral("Text7"), Label5, {2520, 4560, 1455, 375});
    // Only the program writes the receipt total.
    Text1.setEnabled(false);

    const std::array<QWidget*, 8> focusOrder{&Command1, &Text5, &Text3, &Text6,
                                             &Text7,    &Text2, &Text4, &Command1};
    for (std::size_t i = 1; i < focusOrder.size(); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }
    Command1.setFocus();
}

QLineEdit& Form1::control(FieldId field) {
    const std::array<QLineEdit*, 7> controls{&Text1, &Text2, &Text3, &Text4,
                                             &Text5, &Text6, &Text7};
    return *controls[static_cast<std::size_t>(field)];
}

void Form1::showFieldText(FieldId field, const std::string& text) {
    control(field).setText(QString::fromStdString(text));
}

void Form1::notify(const std::string& message) {
    showMessage(this, displayText(message));
}

} // namespace velmarok
