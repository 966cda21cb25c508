#include "window/qt/Form1.h"

#include "window/form1/ExecutableDirectory.h"
#include "window/form1/Form1Layout.h"
#include "window/form1/MessageText.h"
#include "window/form1/TotalAnnouncement.h"
#include "window/qt/LocaleMarks.h"
#include "window/qt/MessageBox.h"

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

QFont captionFont() {
    QFont font;
    // Where the face is missing, a sans-serif of its width keeps every caption
    // inside its box; DejaVu Sans, the last resort, is wider.
    font.setFamilies({fromUtf8(form1::CAPTION_FONT.face), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(form1::CAPTION_FONT.pointSize);
    font.setWeight(static_cast<QFont::Weight>(form1::CAPTION_FONT.weight));
    return font;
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
    : QWidget(parent), model_(marks, this), showMessage_(std::move(showMessage)) {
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
            static_cast<QPushButton&>(widget).setText(fromUtf8(layout.caption));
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
    // Enter in a field presses nothing.
    Command1.setAutoDefault(false);
    Command1.setDefault(false);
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

void Form1::press() {
    // Emptied first, so that a screen reader hears the total after every
    // press, also where it did not change.
    Command1.setAccessibleDescription({});
    model_.runEvaluation(executableDirectory(), *this);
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
    // setText leaves the caret at the end, which scrolls a long amount's
    // leading digits out of sight.
    shown.home(false);
}

void Form1::notify(const std::string& message) {
    showMessage_(this, fromUtf8(form1::shownMessage(message)));
}

void Form1::notifyMessage(const Message& message) {
    showMessage_(this, fromUtf8(form1::shownMessage(message)));
}

} // namespace velmarok
