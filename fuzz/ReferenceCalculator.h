#pragma once

// A plain second model of the field rules and the closing steps, which the
// calculator harness runs in step with CalculatorModel. Numbers go through
// NumberText; the rules, their order and their nesting are written afresh.

#include "calculator/CalculatorModel.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace velmarok::fuzz {

struct FieldWrite {
    FieldId field;
    std::string text;
    bool operator==(const FieldWrite&) const = default;
};

struct CalculatorState {
    std::array<std::string, 7> texts;
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const CalculatorState&) const = default;
};

class ReferenceCalculator {
public:
    explicit ReferenceCalculator(LocaleMarks marks) : marks_(std::move(marks)) {}

    // Each returns false when an amount would leave the double range: what a
    // rule does then is the implementation's choice, so the caller takes the
    // implementation's state over with adopt.
    bool edit(FieldId field, const std::string& text);
    bool start();
    bool finish(double total);
    void adopt(const CalculatorState& state) { state_ = state; }

    const CalculatorState& state() const { return state_; }
    // The writes of the last call, in order.
    const std::vector<FieldWrite>& writes() const { return writes_; }

private:
    std::string& text(FieldId field) { return state_.texts[static_cast<std::size_t>(field)]; }
    bool holdsNumber(FieldId field) { return isNumber(text(field), marks_); }
    double amount(FieldId field) { return *toDouble(text(field), marks_); }
    std::string vatText(double base);
    void write(FieldId field, std::string text);
    void runRule(FieldId field);
    void showAmountToPay();

    LocaleMarks marks_;
    CalculatorState state_;
    std::vector<FieldWrite> writes_;
};

} // namespace velmarok::fuzz
