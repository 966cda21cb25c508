#include "receipt/ReceiptEvaluator.h"

#include "receipt/CommonItemLine.h"
#include "receipt/LineCutter.h"
#include "receipt/Messages.h"
#include "receipt/ReceiptReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velmarok {

namespace {

constexpr char LF = '\n';

// Hands the lines of a reading to an evaluator.
class EvaluatedParts {
public:
    explicit EvaluatedParts(ReceiptEvaluator& evaluator) : evaluator_(evaluator) {}

    void line(const char* begin, const char* end) { evaluator_.evaluateLineInBuffer(begin, end); }
    void linePart(std::string_view part) { evaluator_.evaluateLinePart(part); }
    void lineEnd() { evaluator_.finishLine(); }

private:
    ReceiptEvaluator& evaluator_;
};

// Why the receipt at path was not read, and what to do about it.
Message notReadMessage(const std::string& path, ReadingEnd end) {
    if (end == ReadingEnd::Utf32) {
        return messages::utf32Receipt();
    }
    if (const std::optional<std::string> other = ReceiptFile::nameInOtherLetters(path)) {
        return messages::unreadableReceipt(path, *other);
    }
    return messages::unreadableReceipt(path);
}

ReceiptResult evaluateReading(const std::string& path, UserNotifier& notifier,
                              const LocaleMarks& marks, std::size_t keptTokenLength,
                              ReadingProgress* progress) {
    ReceiptEvaluator evaluator(marks, notifier, keptTokenLength);
    EvaluatedParts parts(evaluator);
    const Reading reading = readLineParts(path, parts, progress);
    if (reading.end == ReadingEnd::EndOfFile) {
        evaluator.finishReceipt(reading.lineEnds);
    }
    ReceiptResult result = evaluator.result();
    if (reading.end == ReadingEnd::Failed || reading.end == ReadingEnd::Utf32) {
        notifier.notifyMessage(notReadMessage(path, reading.end));
        result.status = ReceiptStatus::Unreadable;
    } else if (reading.end == ReadingEnd::Stopped) {
        // What the lines read so far would add up to is no total.
        notifier.notifyMessage(messages::readingStopped(reading.lineEnds, marks));
        result.status = ReceiptStatus::Stopped;
    } else if (result.status == ReceiptStatus::SumOutOfRange) {
        notifier.notifyMessage(messages::totalTooLarge());
    }
    return result;
}

} // namespace

std::vector<std::string_view> splitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::string_view rest = line;
    while (!rest.empty()) {
        const std::size_t space = rest.find(TOKEN_SEPARATOR);
        if (space == std::string_view::npos) {
            tokens.push_back(rest);
            rest = {};
        } else {
            tokens.push_back(rest.substr(0, space));
            rest.remove_prefix(space + 1);
        }
    }
    return tokens;
}

ReceiptEvaluator::ReceiptEvaluator(LocaleMarks marks, UserNotifier& notifier,
                                   std::size_t keptTokenLength)
    : marks_(std::move(marks)), reader_(marks_, CodePageForms::Windows1252), notifier_(notifier),
      keptTokenLength_(keptTokenLength), partedLine_(keptTokenLength) {}

void ReceiptEvaluator::evaluateLine(std::string_view line) {
    if (line.empty() || line.size() > SHORT_LINE_LENGTH) {
        evaluateTokens(findItemTokens(line, keptTokenLength_));
        return;
    }
    char* const begin = paddedLine_.data() + LINE_PADDING;
    std::ranges::copy(line, begin);
    begin[line.size()] = '\r';
    evaluateLineInBuffer(begin, begin + line.size());
}

// The common item line is read the fast way; every other item line goes
// through the rules in evaluateTokens.
void ReceiptEvaluator::evaluateLineInBuffer(const char* begin, const char* end) {
    ItemNumbers numbers;
    switch (readCommonItemLine(reader_, begin, end, keptTokenLength_, numbers)) {
    case CommonReading::Read:
        countWholeItem(numbers.quantity, numbers.unitPrice, numbers.lineAmount);
        return;
    case CommonReading::NoItemLine:
        return;
    case CommonReading::NotTaken:
        evaluateOtherLine({begin, static_cast<std::size_t>(end - begin)});
        return;
    }
}

// Out of line, so that the fast way's registers are not kept for this one.
[[gnu::noinline]] void ReceiptEvaluator::evaluateOtherLine(std::string_view line) {
    evaluateTokens(findItemTokens(line, keptTokenLength_));
}

void ReceiptEvaluator::evaluateLinePart(std::string_view part) {
    partedLine_.append(part);
    countLostItemLines(part);
}

void ReceiptEvaluator::finishLine() {
    evaluateTokens(partedLine_.itemTokens());
    partedLine_.clear();
    lostPieceStart_.clear();
    lostItemLines_ = 0;
    lostLf_ = false;
}

// Until a line end comes, the parts may be the text that the reading drops,
// so its pieces are counted as they come. A piece is an item line by its
// token 1, so of a piece that spans parts only its start is kept.
void ReceiptEvaluator::countLostItemLines(std::string_view part) {
    for (std::size_t lf = part.find(LF); lf != std::string_view::npos; lf = part.find(LF)) {
        const std::string_view piece = part.substr(0, lf);
        if (lostPieceStart_.token().text.empty()) {
            countLostPiece(piece);
        } else {
            keepLostPieceStart(piece);
            countLostPiece(lostPieceStart_.token().text);
            lostPieceStart_.clear();
        }
        lostLf_ = true;
        part.remove_prefix(lf + 1);
    }
    keepLostPieceStart(part);
}

// The start is kept only as far as it decides the piece: its first
// MARK_BYTES bytes, and where they start an item line, token 1 up to the
// space that ends it or to one byte past what is kept of a token. So a piece
// that is no item line costs no memory, however long.
void ReceiptEvaluator::keepLostPieceStart(std::string_view bytes) {
    const std::size_t enough = MARK_BYTES + keptTokenLength_ + 1;
    const std::size_t kept = lostPieceStart_.token().text.size();
    const std::size_t head = std::min(bytes.size(), MARK_BYTES - std::min(MARK_BYTES, kept));
    lostPieceStart_.append(bytes.substr(0, head), enough);
    bytes.remove_prefix(head);
    const std::string_view start = lostPieceStart_.token().text;
    const std::size_t quantity = quantityStart(start);
    if (bytes.empty() || quantity == 0 ||
        (start.size() > quantity && start.back() == TOKEN_SEPARATOR)) {
        return;
    }
    const std::size_t space = bytes.find(TOKEN_SEPARATOR);
    lostPieceStart_.append(space == std::string_view::npos ? bytes : bytes.substr(0, space + 1),
                           enough);
}

void ReceiptEvaluator::countLostPiece(std::string_view piece) {
    const std::optional<KeptToken> quantity = findQuantity(piece, keptTokenLength_);
    lostItemLines_ += quantity && !quantity->cut && reader_.isNumber(quantity->text) ? 1 : 0;
}

void ReceiptEvaluator::finishReceipt(std::uint64_t lineEnds) {
    if (partedLine_.empty()) {
        return;
    }
    countLostPiece(lostPieceStart_.token().text);
    const std::uint64_t lost = lostItemLines_;
    const bool unfinishedLastLine = !lostLf_;
    partedLine_.clear();
    lostPieceStart_.clear();
    lostItemLines_ = 0;
    lostLf_ = false;
    if (lost == 0) {
        return;
    }
    if (unfinishedLastLine) {
        reportUnfinishedLastLine();
    } else {
        reportLostItemLines(lost, lineEnds);
    }
}

void ReceiptEvaluator::reportUnfinishedLastLine() {
    notifier_.notifyMessage(messages::unfinishedLastLine());
}

void ReceiptEvaluator::reportLostItemLines(std::uint64_t lost, std::uint64_t lineEnds) {
    notifier_.notifyMessage(messages::lostItemLines(lost, lineEnds, marks_));
}

void ReceiptEvaluator::evaluateTokens(const std::optional<ItemTokens>& tokens) {
    // With two tokens the unit price would be token 0, which holds no digit,
    // so such a line passes silently whatever its quantity.
    if (!tokens || tokens->tokenCount == 2) {
        return;
    }
    if (tokens->quantity.cut) {
        reportQuantityTooLong();
        return;
    }
    const Number<double> quantity = reader_.toDouble(tokens->quantity.text);
    if (!quantity) {
        return;
    }
    // A token longer than what is kept gives no reading at all: it may or
    // may not be a number.
    const auto read = [this](const KeptToken& token) -> std::optional<Number<double>> {
        if (token.cut) {
            return std::nullopt;
        }
        return reader_.toDouble(token.text);
    };
    // With three tokens the quantity token is also the unit price.
    const std::optional<Number<double>> unitPrice =
        tokens->tokenCount == 3 ? quantity : read(tokens->unitPrice);
    if (unitPrice && !*unitPrice) {
        reportMissingPrice(tokens->article);
        return;
    }
    const std::optional<Number<double>> lineAmount = read(tokens->lineAmount);
    if (lineAmount && !*lineAmount) {
        reportMissingPrice(tokens->article);
        return;
    }
    if (!unitPrice || !lineAmount) {
        reportPriceTooLong(tokens->article);
        return;
    }
    countItem(*quantity, **unitPrice, **lineAmount);
}

// The quantity is token 1 rounded to a whole number, whatever its size.
void ReceiptEvaluator::countItem(double quantity, double unitPrice, double lineAmount) {
    countWholeItem(roundToWhole(quantity), unitPrice, lineAmount);
}

void ReceiptEvaluator::countWholeItem(double quantity, double unitPrice, double lineAmount) {
    checkPrice(quantity, unitPrice, lineAmount);
    addToSum(lineAmount);
}

void ReceiptEvaluator::checkPrice(double quantity, double unitPrice, double lineAmount) {
    // The tolerance widens the band per unit, so it goes onto the unit price
    // before the multiplication. A product beyond the double range becomes an
    // infinity here, which still lies on the right side of every amount.
    const double low = quantity * (unitPrice - PRICE_TOLERANCE);
    const double high = quantity * (unitPrice + PRICE_TOLERANCE);
    // A negative quantity turns the band around.
    if (std::min(low, high) <= lineAmount && lineAmount <= std::max(low, high)) {
        return;
    }
    reportPrice(quantity, unitPrice, lineAmount);
}

// Messages are rare: kept out of the way of the lines that pass.
[[gnu::cold, gnu::noinline]] void ReceiptEvaluator::reportPrice(double quantity, double unitPrice,
                                                                double lineAmount) {
    notifier_.notifyMessage(messages::priceMismatch(quantity, unitPrice, lineAmount, marks_));
}

[[gnu::cold, gnu::noinline]] void ReceiptEvaluator::reportMissingPrice(const KeptToken& article) {
    notifier_.notifyMessage(messages::missingPrice(article));
}

[[gnu::cold, gnu::noinline]] void ReceiptEvaluator::reportQuantityTooLong() {
    notifier_.notifyMessage(messages::quantityTooLong(keptTokenLength_, marks_));
}

[[gnu::cold, gnu::noinline]] void ReceiptEvaluator::reportPriceTooLong(const KeptToken& article) {
    notifier_.notifyMessage(messages::priceTooLong(article, keptTokenLength_, marks_));
}

void ReceiptEvaluator::addToSum(double lineAmount) {
    if (result_.status == ReceiptStatus::SumOutOfRange) {
        return;
    }
    // The test of checkedAdd, written out: g++ keeps the flag of its result
    // in a register and tests it again, once for every item line.
    const double sum = result_.sum + lineAmount;
    if (std::isfinite(sum)) {
        result_.sum = sum;
    } else {
        result_.status = ReceiptStatus::SumOutOfRange;
    }
}

ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks) {
    return evaluate(path, notifier, marks, KEPT_TOKEN_LENGTH);
}

ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks,
                       std::size_t keptTokenLength) {
    return evaluateReading(path, notifier, marks, keptTokenLength, nullptr);
}

ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks,
                       ReadingProgress& progress) {
    return evaluateReading(path, notifier, marks, KEPT_TOKEN_LENGTH, &progress);
}

} // namespace velmarok
