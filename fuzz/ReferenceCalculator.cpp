#include "ReferenceCalculator.h"

#include <cmath>

namespace velmarok::fuzz {

namespace {

constexpr double VAT = 0.16;

struct OutOfRange {};

double finite(double value) {
    if (!std::isfinite(value)) {
        throw OutOfRange{};
    }
    return value;
}

} // namespace

bool ReferenceCalculator::edit(FieldId field, const std::string& newText) {
    writes_.clear();
    if (text(field) == newText) {
        return true;
    }
    text(field) = newText;
    try {
        runRule(field);
    } catch (const OutOfRange&) {
        return false;
    }
    return true;
}

bool ReferenceCalculator::start() {
    writes_.clear();
    state_.x = 0;
    state_.y = 0;
    state_.z = 0;
    return true;
}

bool ReferenceCalculator::finish(double total) {
    writes_.clear();
    try {
        write(FieldId::Text1, formatNumber(roundTo2(total), marks_));
        write(FieldId::Text2, vatText(total));
        state_.x = finite(amount(FieldId::Text1) + amount(FieldId::Text2));
        showAmountToPay();
    } catch (const OutOfRange&) {
        return false;
    }
    return true;
}

std::string ReferenceCalculator::vatText(double base) {
    return formatNumber(roundTo2(base * VAT), marks_);
}

void ReferenceCalculator::write(FieldId field, std::string newText) {
    text(field) = newText;
    writes_.push_back({field, std::move(newText)});
    runRule(field);
}

void ReferenceCalculator::runRule(FieldId field) {
    switch (field) {
    case FieldId::Text2:
        if (holdsNumber(FieldId::Text2) && holdsNumber(FieldId::Text1)) {
            state_.x = finite(amount(FieldId::Text1) + amount(FieldId::Text2));
            showAmountToPay();
        }
        break;
    case FieldId::Text3:
        if (holdsNumber(FieldId::Text3)) {
            write(FieldId::Text4, vatText(amount(FieldId::Text3)));
            state_.y = finite(amount(FieldId::Text3) + amount(FieldId::Text4));
            showAmountToPay();
        }
        break;
    case FieldId::Text4:
        if (holdsNumber(FieldId::Text4) && holdsNumber(FieldId::Text3)) {
            state_.y = finite(amount(FieldId::Text3) + amount(FieldId::Text4));
            showAmountToPay();
        }
        break;
    case FieldId::Text5:
        if (holdsNumber(FieldId::Text5)) {
            write(FieldId::Text6, vatText(amount(FieldId::Text5)));
            state_.z = finite(amount(FieldId::Text5) + amount(FieldId::Text6));
            showAmountToPay();
        }
        break;
    case FieldId::Text6:
        if (holdsNumber(FieldId::Text6) && holdsNumber(FieldId::Text5)) {
            state_.z = finite(amount(FieldId::Text5) + amount(FieldId::Text6));
            showAmountToPay();
        }
        break;
    case FieldId::Text1:
    case FieldId::Text7:
        break;
    }
}

void ReferenceCalculator::showAmountToPay() {
    const double toPay = finite(finite(state_.x + state_.y) - state_.z);
    write(FieldId::Text7, formatNumber(toPay, marks_));
}

} // namespace velmarok::fuzz
