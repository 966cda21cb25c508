#pragma once

// The program's one window: a button that evaluates BON.TXT beside the
// executable and seven amount fields with their captions.
//
// Form1 computes nothing and converts no numbers. Every change of a field's
// text goes to its CalculatorModel the moment the field reports it, every
// text that the model writes is put into its field unchanged, and every
// message of an evaluation is shown in its own modal box.

#include "calculator/CalculatorModel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string>

namespace velmarok {

class Form1 : public QWidget, public FieldView, public UserNotifier {
    Q_OBJECT

public:
    // The model reads and writes amounts with the marks of the user's locale.
    explicit Form1(QWidget* parent = nullptr);
    explicit Form1(LocaleMarks marks, QWidget* parent = nullptr);

    void showFieldText(FieldId field, const std::string& text) override;
    void notify(const std::string& message) override;

    const CalculatorModel& model() const { return model_; }

private:
    void layOut();
    QLineEdit& control(FieldId field);

    QPushButton Command1{this};
    QLabel Label1{this};
    QLabel Label2{this};
    QLabel Label3{this};
    QLabel Label4{this};
    QLabel Label5{this};
    QLabel Label6{this};
    QLabel Label7{this};
    QFrame Line1{this};
    QLineEdit Text1{this};
    QLineEdit Text2{this};
    QLineEdit Text3{this};
    QLineEdit Text4{this};
    QLineEdit Text5{this};
    QLineEdit Text6{this};
    QLineEdit Text7{this};
    CalculatorModel model_;
};

} // namespace velmarok
