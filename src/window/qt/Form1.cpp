#include "window/qt/Form1.h"

#include "receipt/ReceiptReader.h"
#include "window/form1/ExecutableDirectory.h"
#include "window/form1/Form1Layout.h"
#include "window/qt/DisplayText.h"
#include "window/qt/LocaleMarks.h"
#include "window/qt/MessageBox.h"

#include <QFont>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace velmarok {
namespace {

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

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::array ALL_FIELDS{FieldId::Text1, FieldId::Text2, FieldId::Text3, FieldId::Text4,
                                FieldId::Text5, FieldId::Text6, FieldId::Text7};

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

bool takesFocus(const ControlLayout& layout) {
    return layout.tabIndex != form1::NO_TAB_INDEX && layout.enabled &&
           (layout.kind == ControlKind::PushButton || layout.kind == ControlKind::TextField);
}

} // namespace

Form1::Form1(QWidget* parent) : Form1(localeMarks(QLocale::system()), parent) {}

Form1::Form1(const LocaleMarks& marks, QWidget* parent) : Form1(marks, showMessage, parent) {}

Form1::Form1(const LocaleMarks& marks, MessageShower showMessage, QWidget* parent)
    : QWidget(parent), model_(marks, this), showMessage_(std::move(showMessage)) {
    layOut();
    bindFields();
    orderFocus();

    connect(&Command1, &QPushButton::clicked, this, &Form1::press);
    for (const FieldId id : ALL_FIELDS) {
        control(id).setDecimalMark(QString::fromStdString(marks.decimal));
        connect(&control(id), &QLineEdit::textChanged, this,
                [this, id](const QString& text) { model_.editField(id, text.toStdString()); });
    }
}

void Form1::layOut() {
    setWindowTitle(fromUtf8(form1::WINDOW_CAPTION));
    setFixedSize(toPixels(form1::CLIENT_AREA).size());

    for (const ControlLayout& layout : form1::CONTROLS) {
        QWidget& widget = member(layout.name);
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
    for (const form1::FieldCaption& binding : form1::FIELD_CAPTIONS) {
        auto& label = static_cast<QLabel&>(member(binding.label));
        QWidget& field = member(binding.field);
        label.setBuddy(&field);
        field.setAccessibleName(label.text());
    }
    for (const form1::FieldDescription& description : form1::FIELD_DESCRIPTIONS) {
        member(description.field).setAccessibleDescription(fromUtf8(description.description));
    }
}

void Form1::orderFocus() {
    std::vector<ControlLayout> chain;
    std::ranges::copy_if(form1::CONTROLS, std::back_inserter(chain), takesFocus);
    std::ranges::sort(chain, {}, &ControlLayout::tabIndex);
    // Tab from the last control comes round to the first.
    chain.push_back(chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i) {
        setTabOrder(&member(chain[i - 1].name), &member(chain[i].name));
    }
    member(chain.front().name).setFocus();
}

void Form1::press() {
    const std::string directory = executableDirectory();
    receiptOfPress_ = receiptPath(directory);
    model_.runEvaluation(directory, *this);
    receiptOfPress_.clear();
}

QWidget& Form1::member(std::string_view name) {
    const std::array<std::pair<std::string_view, QWidget*>, 16> members{{
        {"Command1", &Command1},
        {"Label1", &Label1},
        {"Label2", &Label2},
        {"Label3", &Label3},
        {"Label4", &Label4},
        {"Label5", &Label5},
        {"Label6", &Label6},
        {"Label7", &Label7},
        {"Line1", &Line1},
        {"Text1", &Text1},
        {"Text2", &Text2},
        {"Text3", &Text3},
        {"Text4", &Text4},
        {"Text5", &Text5},
        {"Text6", &Text6},
        {"Text7", &Text7},
    }};
    const auto found =
        std::ranges::find(members, name, &std::pair<std::string_view, QWidget*>::first);
    // Every name in the layout table is one of the members above.
    Q_ASSERT(found != members.end());
    return *found->second;
}

AmountField& Form1::control(FieldId field) {
    const std::array<AmountField*, 7> controls{&Text1, &Text2, &Text3, &Text4,
                                               &Text5, &Text6, &Text7};
    return *controls[static_cast<std::size_t>(field)];
}

void Form1::showFieldText(FieldId field, const std::string& text) {
    AmountField& shown = control(field);
    shown.setText(QString::fromStdString(text));
    // setText leaves the caret at the end, which scrolls a long amount's
    // leading digits out of sight.
    shown.home(false);
}

void Form1::notify(const std::string& message) {
    showMessage_(this, displayText(message, receiptOfPress_));
}

} // namespace velmarok
