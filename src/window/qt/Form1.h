#pragma once

// The program's one window: a button that evaluates BON.TXT beside the
// executable and seven amount fields with their captions, built from the
// layout table in Form1Layout.h.
//
// Form1 computes nothing and converts no numbers. Every change of a field's
// text goes to its CalculatorModel the moment the field reports it, every
// text that the model writes is put into its field unchanged, and every
// message of an evaluation is shown in its own modal box.

#include "calculator/CalculatorModel.h"
#include "window/form1/Form1Layout.h"
#include "window/qt/AmountField.h"
#include "window/qt/CommandButton.h"
#include "window/qt/ProgressBox.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

namespace velmarok {

class Form1 : public QWidget, public FieldView, public UserNotifier {
    Q_OBJECT

public:
    // Shows one message and returns once the user has closed it.
    using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

    // The model reads and writes amounts with the marks of the user's locale.
    explicit Form1(QWidget* parent = nullptr);
    explicit Form1(const LocaleMarks& marks, QWidget* parent = nullptr);
    // Messages go to showMessage in place of the modal box of MessageBox.h.
    Form1(const LocaleMarks& marks, MessageShower showMessage, QWidget* parent = nullptr);

    // The field shows the text from its start, smaller where it is long
    // (AmountField.h).
    void showFieldText(FieldId field, const std::string& text) override;
    // A message shows as form1::shownMessage shapes it; one told apart in
    // its parts shows each part by its kind.
    void notify(const std::string& message) override;
    void notifyMessage(const Message& message) override;

    const CalculatorModel& model() const { return model_; }

    // The control of the table's row id, and the text field that shows field.
    QWidget& control(form1::ControlId id);
    AmountField& field(FieldId field);

private:
    void layOut();
    void bindFields();
    void orderFocus();
    void press();
    // Shows one message of the rules, the progress box hidden meanwhile.
    void showRuleBox(const QString& text);

    CommandButton Command1{this};
    QLabel Label1{this};
    QLabel Label2{this};
    QLabel Label3{this};
    QLabel Label4{this};
    QLabel Label5{this};
    QLabel Label6{this};
    QLabel Label7{this};
    QFrame Line1{this};
    AmountField Text1{this};
    AmountField Text2{this};
    AmountField Text3{this};
    AmountField Text4{this};
    AmountField Text5{this};
    AmountField Text6{this};
    AmountField Text7{this};
    CalculatorModel model_;
    MessageShower showMessage_;
    LocaleMarks marks_;
    // The progress box of the evaluation under way, if one runs.
    ProgressBox* progress_ = nullptr;
};

} // namespace velmarok
