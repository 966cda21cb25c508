#include "window/qt/Form1.h"

#include "window/form1/ExecutableDirectory.h"
#include "window/form1/FontFit.h"
#include "window/form1/Form1Layout.h"
#include "window/form1/MessageText.h"
#include "window/form1/TotalAnnouncement.h"
#include "window/qt/FittedFont.h"
#include "window/qt/LocaleMarks.h"
#include "window/qt/MessageBox.h"
#include "window/qt/TypedInput.h"

#include <QFont>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <utility>

namespace velmarok {
namespace {

using form1::ControlId;
using form1::ControlKind;
using form1::ControlLayout;

// 15 twips make one device-independent pixel, which Qt scales to the screen.
constexpr int TWIPS_PER_PIXEL = 15;

int toPixels(int twips) {
    return twips / TWIPS_PER_PIXEL;
}

QRect toPixels(form1::TwipsRect area) {
    return {toPixels(area.left), toPixels(area.top), toPixels(area.width), toPixels(area.height)};
}

// One of Form1's controls, as the widget it is.
struct ControlMember {
    ControlId id;
    QWidget* (*widget)(Form1& form);
};

template <auto member> QWidget* widgetOf(Form1& form) {
    return &(form.*member);
}

template <std::size_t count>
constexpr bool followsControlIds(const std::array<ControlMember, count>& controls) {
    for (std::size_t index = 0; index < count; ++index) {
        if (form1::rowOf(controls[index].id) != index) {
            return false;
        }
    }
    return true;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The captions' font is given in points for a screen of the layout's
// 96 dpi; in the layout's pixels, it keeps its size beside the boxes
// whatever the desktop's dpi.
QFont captionFont() {
    QFont font;
    // Where the face is missing, a sans-serif of its width keeps every caption
    // inside its box; DejaVu Sans, the last resort, is wider, and the captions
    // that it would push out of their boxes are drawn smaller.
    font.setFamilies({fromUtf8(form1::CAPTION_FONT.face), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(form1::pixelsOfPoints(form1::CAPTION_FONT.pointSize));
    font.setWeight(static_cast<QFont::Weight>(form1::CAPTION_FONT.weight));
    // All captions take one size, the one at which the widest fits its box:
    // a column of captions in sizes of their own would look uneven.
    for (const ControlLayout& layout : form1::CONTROLS) {
        if (layout.kind == ControlKind::Label) {
            font = fittedFont(font, fromUtf8(layout.caption), toPixels(layout.area).size());
        }
    }
    return font;
}

// The button keeps the desktop's font, the window's default, where its
// caption fits in it, and is drawn smaller where it would not: a desktop font
// of 11 pt cuts "Open BON.TXT en bepaal het totaal!" at both ends.
void setUpButton(QPushButton& button, const ControlLayout& layout) {
    button.setText(fromUtf8(layout.caption));
    // Enter in a field presses nothing.
    button.setAutoDefault(false);
    button.setDefault(false);
    const QFont fitted = fittedFont(button.font(), button.text(), buttonTextRoom(button));
    if (fitted != button.font()) {
        button.setFont(fitted);
    }
}

void setUpCaption(QLabel& label, const ControlLayout& layout) {
    label.setText(fromUtf8(layout.caption));
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setWordWrap(false);
    label.setFont(captionFont());
}

void setUpField(QLineEdit& field, const ControlLayout& layout) {
    field.setText(fromUtf8(layout.caption));
    field.setMaxLength(std::numeric_limits<int>::max());
    // A disabled field never takes the focus, and says so to screen readers.
    if (!layout.enabled) {
        field.setFocusPolicy(Qt::NoFocus);
    }
}

// The line has no height; Qt's thinnest line is a plain frame one pixel high.
void setUpLine(QFrame& line) {
    line.setFrameShape(QFrame::HLine);
    line.setFrameShadow(QFrame::Plain);
    line.setFixedHeight(std::max(line.height(), 1));
}

} // namespace

Form1::Form1(QWidget* parent) : Form1(systemMarks(), parent) {}

Form1::Form1(const LocaleMarks& marks, QWidget* parent) : Form1(marks, showMessage, parent) {}

Form1::Form1(const LocaleMarks& marks, MessageShower showMessage, QWidget* parent)
    : QWidget(parent), model_(marks, this), showMessage_(std::move(showMessage)), marks_(marks) {
    watchTypedInput();
    layOut();
    bindFields();
    orderFocus();

    connect(&Command1, &QPushButton::clicked, this, &Form1::press);
    for (const ControlLayout& layout : form1::CONTROLS) {
        if (!layout.binding) {
            continue;
        }
        const FieldId id = layout.binding->field;
        field(id).setDecimalMark(QString::fromStdString(marks.decimal));
        connect(&field(id), &QLineEdit::textChanged, this,
                [this, id](const QString& text) { model_.editField(id, text.toStdString()); });
    }
}

void Form1::layOut() {
    setWindowTitle(fromUtf8(form1::WINDOW_CAPTION));
    setFixedSize(toPixels(form1::CLIENT_AREA).size());
    // A window of a fixed size: the window manager offers no maximise.
    if (isWindow()) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }

    for (const ControlLayout& layout : form1::CONTROLS) {
        QWidget& widget = control(layout.id);
        widget.setObjectName(fromUtf8(layout.name));
        widget.setGeometry(toPixels(layout.area));
        widget.setEnabled(layout.enabled);
        switch (layout.kind) {
        case ControlKind::PushButton:
            setUpButton(static_cast<QPushButton&>(widget), layout);
            break;
        case ControlKind::Label:
            setUpCaption(static_cast<QLabel&>(widget), layout);
            break;
        case ControlKind::TextField:
            setUpField(static_cast<QLineEdit&>(widget), layout);
            // Where a caption reaches into the field's column, the field is
            // drawn on top.
            widget.raise();
            break;
        case ControlKind::Line:
            setUpLine(static_cast<QFrame&>(widget));
            break;
        }
    }
}

void Form1::bindFields() {
    for (const ControlLayout& layout : form1::CONTROLS) {
        if (!layout.binding) {
            continue;
        }
        auto& label = static_cast<QLabel&>(control(layout.binding->caption));
        QWidget& shown = control(layout.id);
        label.setBuddy(&shown);
        shown.setAccessibleName(label.text());
        shown.setAccessibleDescription(fromUtf8(layout.binding->description));
    }
}

void Form1::orderFocus() {
    // Tab from the last control comes round to the first.
    for (std::size_t i = 0; i < form1::FOCUS_ORDER.size(); ++i) {
        setTabOrder(&control(form1::FOCUS_ORDER[i]),
                    &control(form1::FOCUS_ORDER[(i + 1) % form1::FOCUS_ORDER.size()]));
    }
    control(form1::FOCUS_ORDER.front()).setFocus();
}

// A press while the progress box shows (a click from another program, a
// screen reader's action) finds the model evaluating and starts nothing.
void Form1::press() {
    // Emptied first, so that a screen reader hears the total after every
    // press, also where it did not change.
    Command1.setAccessibleDescription({});
    ProgressBox progress(this, marks_);
    ProgressBox* const outer = std::exchange(progress_, &progress);
    model_.runEvaluation(executableDirectory(), *this, progress);
    progress_ = outer;
    Command1.setAccessibleDescription(
        fromUtf8(form1::totalAnnouncement(model_.fieldText(FieldId::Text1))));
}

QWidget& Form1::control(ControlId id) {
    // Each control beside its id, in the order of ControlId: the table's row
    // of an id is the control's index here.
    static constexpr std::array<ControlMember, form1::CONTROL_COUNT> CONTROLS{{
        {ControlId::Command1, &widgetOf<&Form1::Command1>},
        {ControlId::Label1, &widgetOf<&Form1::Label1>},
        {ControlId::Text1, &widgetOf<&Form1::Text1>},
        {ControlId::Label6, &widgetOf<&Form1::Label6>},
        {ControlId::Text2, &widgetOf<&Form1::Text2>},
        {ControlId::Label4, &widgetOf<&Form1::Label4>},
        {ControlId::Text3, &widgetOf<&Form1::Text3>},
        {ControlId::Label7, &widgetOf<&Form1::Label7>},
        {ControlId::Text4, &widgetOf<&Form1::Text4>},
        {ControlId::Label2, &widgetOf<&Form1::Label2>},
        {ControlId::Text5, &widgetOf<&Form1::Text5>},
        {ControlId::Label3, &widgetOf<&Form1::Label3>},
        {ControlId::Text6, &widgetOf<&Form1::Text6>},
        {ControlId::Label5, &widgetOf<&Form1::Label5>},
        {ControlId::Text7, &widgetOf<&Form1::Text7>},
        {ControlId::Line1, &widgetOf<&Form1::Line1>},
    }};
    static_assert(followsControlIds(CONTROLS), "each control stands at its ControlId");
    return *CONTROLS[form1::rowOf(id)].widget(*this);
}

AmountField& Form1::field(FieldId field) {
    return static_cast<AmountField&>(control(form1::controlOf(field)));
}

void Form1::showFieldText(FieldId field, const std::string& text) {
    AmountField& shown = this->field(field);
    shown.setText(QString::fromStdString(text));
    // The field draws an amount small enough to show it whole; a text longer
    // still shows its start, as where the user types.
    shown.home(false);
}

void Form1::notify(const std::string& message) {
    showRuleBox(fromUtf8(form1::shownMessage(message)));
}

void Form1::notifyMessage(const Message& message) {
    showRuleBox(fromUtf8(form1::shownMessage(message)));
}

void Form1::showRuleBox(const QString& text) {
    // The reading waits while the box is open, and the progress box does
    // not cover it.
    if (progress_ != nullptr) {
        progress_->ruleBoxOpens();
    }
    showMessage_(this, text);
    if (progress_ != nullptr) {
        progress_->ruleBoxCloses();
    }
}

} // namespace velmarok
