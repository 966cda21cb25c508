#pragma once

// Turns the lines of a receipt into its total.
//
// An item line starts with an empty token or ">", has a number as token 1
// (the quantity) and ends with the unit price and the line amount. Every
// line amount is checked against quantity times unit price and added; doubtful
// lines are reported through the UserNotifier while the file is read.

#include "numbertext/NumberText.h"
#include "receipt/UserNotifier.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmarok {

// A tolerance per unit: the price check multiplies it by the quantity.
inline constexpr double PRICE_TOLERANCE = 0.0050001;

enum class ReceiptStatus {
    Complete,      // every line was read; sum is the total
    Unreadable,    // the file could not be opened or read to its end
    SumOutOfRange, // the line amounts add up beyond the largest double
};

struct ReceiptResult {
    double sum = 0;
    ReceiptStatus status = ReceiptStatus::Complete;
};

// Splits at every space; one space at the end of the line adds no token.
std::vector<std::string_view> splitTokens(std::string_view line);

class ReceiptEvaluator {
public:
    ReceiptEvaluator(const LocaleMarks& marks, UserNotifier& notifier);

    // Reads only tokens 0 to 2 and the last two, so a line of any length
    // costs no allocation; a line amount that would take the sum beyond the
    // double range sets ReceiptStatus::SumOutOfRange and is not added.
    void evaluateLine(std::string_view line);
    const ReceiptResult& result() const { return result_; }

private:
    void checkPrice(double quantity, double unitPrice, double lineAmount);
    void reportMissingPrice(std::string_view article);
    void addToSum(double lineAmount);

    const LocaleMarks& marks_;
    UserNotifier& notifier_;
    ReceiptResult result_;
};

// Reads the receipt at path and evaluates every line; a file that cannot be
// read is reported through the notifier and gives ReceiptStatus::Unreadable,
// and a sum out of range is reported once, after the last line.
ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks);

} // namespace velmarok
