#pragma once

// Turns the lines of a receipt into its total.
//
// An item line starts with an empty token or ">", has a number as token 1
// (the quantity) and ends with the unit price and the line amount. Every
// line amount is checked against quantity times unit price and added; doubtful
// lines are reported through the UserNotifier while the file is read.
//
// Of each line only tokens 0 to 2 and the last two are kept, each up to
// KEPT_TOKEN_LENGTH bytes, so memory never grows with a line. An article
// longer than that is named by its start and "…"; a quantity, unit price or
// line amount longer than that cannot be read, and its line is reported and
// not counted.

#include "numbertext/NumberReader.h"
#include "numbertext/NumberText.h"
#include "receipt/ItemTokens.h"
#include "receipt/UserNotifier.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok {

// A tolerance per unit: the price check multiplies it by the quantity.
inline constexpr double PRICE_TOLERANCE = 0.0050001;

inline constexpr std::size_t KEPT_TOKEN_LENGTH = std::size_t{1024} * 1024;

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
    ReceiptEvaluator(const LocaleMarks& marks, UserNotifier& notifier,
                     std::size_t keptTokenLength = KEPT_TOKEN_LENGTH);

    // Reads only tokens 0 to 2 and the last two, so a line of any length
    // costs no allocation; a line amount that would take the sum beyond the
    // double range sets ReceiptStatus::SumOutOfRange and is not added.
    void evaluateLine(std::string_view line);

    // A line that arrives in parts: evaluateLinePart for each, in order, then
    // finishLine. The result is that of evaluateLine on the whole line.
    void evaluateLinePart(std::string_view part);
    void finishLine();

    // After the last line: parts that no finishLine followed are the text
    // after the file's last line end, which is never evaluated. When pieces
    // of it, cut at LF, would be item lines, one message says how many were
    // not counted; lineEnds is the count of line ends before that text.
    void finishReceipt(std::uint64_t lineEnds);

    const ReceiptResult& result() const { return result_; }

private:
    void evaluateTokens(const std::optional<ItemTokens>& tokens);
    void countLostItemLines(std::string_view part);
    bool isItemLine(const std::optional<ItemTokens>& tokens) const;
    void checkPrice(double quantity, double unitPrice, double lineAmount);
    void reportMissingPrice(const KeptToken& article);
    void reportTooLong(std::string_view what);
    void addToSum(double lineAmount);

    const LocaleMarks& marks_;
    const NumberReader reader_;
    UserNotifier& notifier_;
    std::size_t keptTokenLength_;
    ReceiptResult result_;
    StreamedTokens partedLine_;
    // The current part of the unfinished line between two LFs, and the count
    // of item lines among the earlier ones.
    StreamedTokens lostPiece_;
    std::uint64_t lostItemLines_ = 0;
};

// Reads the receipt at path and evaluates every line; a file that cannot be
// read is reported through the notifier and gives ReceiptStatus::Unreadable,
// and a sum out of range is reported once, after the last line.
ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks);

// The same with tokens kept up to keptTokenLength bytes.
ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks,
                       std::size_t keptTokenLength);

} // namespace velmarok
