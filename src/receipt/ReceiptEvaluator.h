#pragma once

// Turns the lines of a receipt into its total.
//
// An item line starts with an empty token or ">", has a number as token 1
// (the quantity) and ends with the unit price and the line amount. Every
// line amount is checked against quantity times unit price and added; doubtful
// lines are reported through the UserNotifier while the file is read.
//
// The receipt's numbers are read under the locale's marks in UTF-8 and in
// their Windows-1252 bytes, as either kind of editor saves them.
//
// Of each line only tokens 0 to 2 and the last two are kept, each up to
// KEPT_TOKEN_LENGTH bytes, so memory never grows with a line. An article
// longer than that is named by its start and "…"; a quantity, unit price or
// line amount longer than that cannot be read, and its line is reported and
// not counted.

#include "numbertext/NumberReader.h"
#include "numbertext/NumberText.h"
#include "receipt/ItemTokens.h"
#include "receipt/ReadingProgress.h"
#include "receipt/ReceiptReader.h"
#include "receipt/UserNotifier.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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
    Stopped,       // the reading was stopped before the end of the file
};

struct ReceiptResult {
    double sum = 0;
    ReceiptStatus status = ReceiptStatus::Complete;
};

// The tokens of a line in order: it is split at every space, so two spaces
// give an empty token between them and a line that starts with a space an
// empty token 0; a space at the end adds no token, k >= 2 spaces at the end
// add k - 1 empty ones. Tokens are never trimmed. The evaluator finds only
// the tokens that the rules read, by the finders of ItemTokens.h, which give
// what this gives.
std::vector<std::string_view> splitTokens(std::string_view line);

class ReceiptEvaluator {
public:
    // The marks are copied: the evaluator may outlive what it was given.
    ReceiptEvaluator(LocaleMarks marks, UserNotifier& notifier,
                     std::size_t keptTokenLength = KEPT_TOKEN_LENGTH);

    // Reads only tokens 0 to 2 and the last two, so a line of any length
    // costs no allocation; a line amount that would take the sum beyond the
    // double range sets ReceiptStatus::SumOutOfRange and is not added.
    void evaluateLine(std::string_view line);

    // The same for a line that the reader hands over where it lies in its
    // buffer, with LINE_PADDING readable bytes before begin and after end and
    // a CR at end: a common item line then has its tokens found from a block
    // at each end and its numbers read a block at a time.
    void evaluateLineInBuffer(const char* begin, const char* end);

    // A line that arrives in parts: evaluateLinePart for each, in order, then
    // finishLine. The result is that of evaluateLine on the whole line.
    void evaluateLinePart(std::string_view part);
    void finishLine();

    // After the last line: parts that no finishLine followed are the text
    // after the file's last line end, which is never evaluated. When pieces
    // of it, cut at LF, would be item lines, one message says how many were
    // not counted; lineEnds is the count of line ends before that text. Text
    // without an LF is one last line that was not finished, and is told so.
    void finishReceipt(std::uint64_t lineEnds);

    const ReceiptResult& result() const { return result_; }

private:
    // The item-line rules, for the tokens of any line.
    void evaluateTokens(const std::optional<ItemTokens>& tokens);
    // The same for a line that evaluateLineInBuffer does not read the fast way.
    void evaluateOtherLine(std::string_view line);
    // The check and the sum of an item line whose three numbers were read.
    void countItem(double quantity, double unitPrice, double lineAmount);
    // The same for a quantity that is already a whole number.
    void countWholeItem(double quantity, double unitPrice, double lineAmount);
    void countLostItemLines(std::string_view part);
    void keepLostPieceStart(std::string_view bytes);
    void countLostPiece(std::string_view piece);
    void checkPrice(double quantity, double unitPrice, double lineAmount);
    void addToSum(double lineAmount);
    // The messages, one function each; receipt/Messages.h words them.
    void reportPrice(double quantity, double unitPrice, double lineAmount);
    void reportMissingPrice(const KeptToken& article);
    void reportQuantityTooLong();
    void reportPriceTooLong(const KeptToken& article);
    void reportLostItemLines(std::uint64_t lost, std::uint64_t lineEnds);
    void reportUnfinishedLastLine();

    LocaleMarks marks_;
    const NumberReader reader_;
    UserNotifier& notifier_;
    std::size_t keptTokenLength_;
    ReceiptResult result_;
    StreamedTokens partedLine_;
    // The start of the unfinished line's last piece cut at LF, as far as it
    // decides whether the piece is an item line, the count of item lines
    // among the earlier pieces, and whether there were any.
    KeptText lostPieceStart_;
    std::uint64_t lostItemLines_ = 0;
    bool lostLf_ = false;
    // A line of up to SHORT_LINE_LENGTH bytes given to evaluateLine, copied
    // with the padding around it that the reader's buffer has.
    static constexpr std::size_t SHORT_LINE_LENGTH = 64;
    std::array<char, LINE_PADDING + SHORT_LINE_LENGTH + LINE_PADDING> paddedLine_{};
};

// Reads the receipt at path and evaluates every line; a file that cannot be
// read, or is in UTF-32, is reported through the notifier and gives
// ReceiptStatus::Unreadable,
// and a sum out of range is reported once, after the last line.
ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks);

// The same with tokens kept up to keptTokenLength bytes.
ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks,
                       std::size_t keptTokenLength);

// The same, asking progress after every read buffer whether to read on. A
// reading that progress stops gives ReceiptStatus::Stopped and one message,
// which says after which line; the lines after it give none.
ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks,
                       ReadingProgress& progress);

} // namespace velmarok
