#pragma once

// The window's state without the window: the texts of Text1 to Text7, the
// amounts x (goods), y (shipping) and z (discount), the rules that run when a
// field changes, and the button's flow around a receipt evaluation.
//
// Amounts are always read back from the field texts, so they hold each VAT
// as it is displayed. A write by the model stores the text, shows it through
// the FieldView, and runs the written field's rule before the writer goes on.

#include "numbertext/NumberText.h"
#include "receipt/ReadingProgress.h"
#include "receipt/UserNotifier.h"

#include <array>
#include <string>

namespace velmarok {

enum class FieldId { Text1, Text2, Text3, Text4, Text5, Text6, Text7 };

class FieldView {
public:
    virtual ~FieldView() = default;
    virtual void showFieldText(FieldId field, const std::string& text) = 0;
};

inline constexpr double VAT_RATE = 0.16;

class CalculatorModel {
public:
    explicit CalculatorModel(LocaleMarks marks, FieldView* view = nullptr);

    const std::string& fieldText(FieldId field) const;
    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }

    // The window reports that field now holds text; an unchanged text is ignored.
    void editField(FieldId field, const std::string& text);

    void startEvaluation();
    void finishEvaluation(double total);
    // The whole button flow. A call made while an evaluation runs (a press
    // that reaches the window while one of its boxes is open, by whatever
    // route) returns at once and changes nothing.
    void runEvaluation(const std::string& programDirectory, UserNotifier& notifier);
    // The same, the reading asking progress after every read buffer whether
    // to read on; a stopped reading leaves the window as an unreadable file
    // does.
    void runEvaluation(const std::string& programDirectory, UserNotifier& notifier,
                       ReadingProgress& progress);

private:
    void write(FieldId field, std::string text);
    void runRule(FieldId field);
    void ruleOfBase(double& amount, FieldId base, FieldId vat);
    void ruleOfVat(double& amount, FieldId base, FieldId vat);
    void writeVat(FieldId vat, double base);
    bool setAmount(double& amount, FieldId base, FieldId vat);
    void showAmountToPay();
    Number<double> read(FieldId field) const;
    void runEvaluation(const std::string& programDirectory, UserNotifier& notifier,
                       ReadingProgress* progress);

    LocaleMarks marks_;
    FieldView* view_;
    std::array<std::string, 7> texts_;
    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
    bool evaluating_ = false;
};

} // namespace velmarok
