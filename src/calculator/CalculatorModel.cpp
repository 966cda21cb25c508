#include "calculator/CalculatorModel.h"

#include "receipt/ReceiptEvaluator.h"
#include "receipt/ReceiptReader.h"

#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

namespace velmarok {

namespace {

std::size_t indexOf(FieldId field) {
    return static_cast<std::size_t>(field);
}

} // namespace

CalculatorModel::CalculatorModel(LocaleMarks marks, FieldView* view)
    : marks_(std::move(marks)), view_(view) {}

const std::string& CalculatorModel::fieldText(FieldId field) const {
    return texts_[indexOf(field)];
}

void CalculatorModel::editField(FieldId field, const std::string& text) {
    std::string& stored = texts_[indexOf(field)];
    // The window echoes every write of the model; such an echo finds its own text.
    if (stored == text) {
        return;
    }
    stored = text;
    runRule(field);
}

void CalculatorModel::startEvaluation() {
    x_ = 0;
    y_ = 0;
    z_ = 0;
}

// Each step stands by itself: one that cannot be computed writes nothing, and
// the next step still runs.
void CalculatorModel::finishEvaluation(double total) {
    using enum FieldId;
    if (std::isfinite(total)) {
        write(Text1, formatNumber(roundTo2(total), marks_));
    }
    // The VAT comes from the unrounded total, not from the text of Text1.
    writeVat(Text2, total);
    setAmount(x_, Text1, Text2);
    showAmountToPay();
}

void CalculatorModel::runEvaluation(const std::string& programDirectory, UserNotifier& notifier) {
    runEvaluation(programDirectory, notifier, nullptr);
}

void CalculatorModel::runEvaluation(const std::string& programDirectory, UserNotifier& notifier,
                                    ReadingProgress& progress) {
    runEvaluation(programDirectory, notifier, &progress);
}

void CalculatorModel::runEvaluation(const std::string& programDirectory, UserNotifier& notifier,
                                    ReadingProgress* progress) {
    if (evaluating_) {
        return;
    }
    evaluating_ = true;
    const auto before = std::tuple{x_, y_, z_};
    startEvaluation();
    const std::string receipt = receiptPath(programDirectory);
    const ReceiptResult result = progress != nullptr
                                     ? evaluate(receipt, notifier, marks_, *progress)
                                     : evaluate(receipt, notifier, marks_);
    if (result.status == ReceiptStatus::Complete) {
        finishEvaluation(result.sum);
    } else {
        // Without a total to trust (a file unreadable or not read to its
        // end), the press leaves the window as it was.
        std::tie(x_, y_, z_) = before;
    }
    evaluating_ = false;
}

// The written field's rule runs to its end before the writer goes on, also
// when the text is the one the field already held.
void CalculatorModel::write(FieldId field, std::string text) {
    std::string& stored = texts_[indexOf(field)];
    stored = std::move(text);
    if (view_ != nullptr) {
        view_->showFieldText(field, stored);
    }
    runRule(field);
}

// Editing shipping or discount writes its VAT; editing a VAT takes it as it
// stands. The receipt total and the amount to pay have no rule.
void CalculatorModel::runRule(FieldId field) {
    using enum FieldId;
    switch (field) {
    case Text1:
        return;
    case Text2:
        return ruleOfVat(x_, Text1, Text2);
    case Text3:
        return ruleOfBase(y_, Text3, Text4);
    case Text4:
        return ruleOfVat(y_, Text3, Text4);
    case Text5:
        return ruleOfBase(z_, Text5, Text6);
    case Text6:
        return ruleOfVat(z_, Text5, Text6);
    case Text7:
        return;
    }
}

void CalculatorModel::ruleOfBase(double& amount, FieldId base, FieldId vat) {
    const Number<double> baseAmount = read(base);
    if (!baseAmount) {
        return;
    }
    writeVat(vat, *baseAmount);
    setAmount(amount, base, vat);
    showAmountToPay();
}

// Acts only when both texts are numbers, which is what setAmount tells.
void CalculatorModel::ruleOfVat(double& amount, FieldId base, FieldId vat) {
    if (setAmount(amount, base, vat)) {
        showAmountToPay();
    }
}

void CalculatorModel::writeVat(FieldId vat, double base) {
    if (const Number<double> vatAmount = checkedMultiply(base, VAT_RATE)) {
        write(vat, formatNumber(roundTo2(*vatAmount), marks_));
    }
}

// The amount is read back from both texts, so it holds the VAT as displayed.
// Gives false, leaving the amount as it is, when a text is no number; a sum
// beyond the double range leaves it as it is too.
bool CalculatorModel::setAmount(double& amount, FieldId base, FieldId vat) {
    const Number<double> baseAmount = read(base);
    const Number<double> vatAmount = read(vat);
    if (!baseAmount || !vatAmount) {
        return false;
    }
    if (const Number<double> sum = checkedAdd(*baseAmount, *vatAmount)) {
        amount = *sum;
    }
    return true;
}

// x and y are added first and z is taken from their sum; the result is not rounded.
void CalculatorModel::showAmountToPay() {
    const Number<double> goodsAndShipping = checkedAdd(x_, y_);
    if (!goodsAndShipping) {
        return;
    }
    if (const Number<double> toPay = checkedSubtract(*goodsAndShipping, z_)) {
        write(FieldId::Text7, formatNumber(*toPay, marks_));
    }
}

Number<double> CalculatorModel::read(FieldId field) const {
    return toDouble(fieldText(field), marks_);
}

} // namespace velmarok
