#include "receipt/ReceiptEvaluator.h"

#include "receipt/ByteWords.h"
#include "receipt/ReceiptReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

namespace velmarok {

namespace {

constexpr char SPACE = ' ';
constexpr std::string_view ITEM_MARK = ">";

// The positions of an item line that the evaluation reads. The tokens of a
// line are those of the line without its final space (if any) split at every
// space, so "n" below counts the spaces of that shortened line plus one.
struct ItemTokens {
    std::string_view quantity;   // token 1
    std::string_view article;    // token 2; empty when there is none
    std::string_view unitPrice;  // token n - 2
    std::string_view lineAmount; // token n - 1
    std::size_t tokenCount = 0;  // 2, 3, or 4 standing for four or more
};

std::string_view withoutFinalSpace(std::string_view line) {
    if (line.ends_with(SPACE)) {
        line.remove_suffix(1);
    }
    return line;
}

using bytewords::WORD_SIZE;

// Token ends are searched eight bytes at a time: 0x80 in every byte of the
// eight at bytes that is a space, 0 in every other byte.
std::uint64_t spaceMask(const char* bytes) {
    return bytewords::bytesEqualTo(bytewords::wordAt(bytes), SPACE);
}

// Where the token that starts at start ends: at the next space, or at the end.
std::size_t tokenEnd(std::string_view body, std::size_t start) {
    while (body.size() - start >= WORD_SIZE) {
        const std::uint64_t spaces = spaceMask(body.data() + start);
        if (spaces != 0) {
            return start + static_cast<std::size_t>(std::countr_zero(spaces)) / 8;
        }
        start += WORD_SIZE;
    }
    while (start < body.size() && body[start] != SPACE) {
        ++start;
    }
    return start;
}

// Where the token that ends at end starts: after the space before it, or at 0.
std::size_t tokenStart(std::string_view body, std::size_t end) {
    while (end >= WORD_SIZE) {
        const std::uint64_t spaces = spaceMask(body.data() + end - WORD_SIZE);
        if (spaces != 0) {
            const auto lastSpace = static_cast<std::size_t>(63 - std::countl_zero(spaces)) / 8;
            return end - WORD_SIZE + lastSpace + 1;
        }
        end -= WORD_SIZE;
    }
    while (end > 0 && body[end - 1] != SPACE) {
        --end;
    }
    return end;
}

// Finds tokens 0 to 2 forward and the last two backward, so that no line,
// however many tokens it holds, is ever split as a whole. Gives nothing for
// a line that cannot be an item line by its shape alone.
std::optional<ItemTokens> findItemTokens(std::string_view line) {
    std::size_t quantityStart = 0;
    if (line.starts_with(SPACE)) {
        quantityStart = 1;
    } else if (line.starts_with(ITEM_MARK) && line.substr(ITEM_MARK.size()).starts_with(SPACE)) {
        quantityStart = ITEM_MARK.size() + 1;
    } else {
        return std::nullopt;
    }
    const std::string_view body = withoutFinalSpace(line);
    // The space after token 0 was the final one: the line holds one token.
    if (body.size() < quantityStart) {
        return std::nullopt;
    }
    ItemTokens tokens;
    const std::size_t quantityEnd = tokenEnd(body, quantityStart);
    tokens.quantity = body.substr(quantityStart, quantityEnd - quantityStart);
    if (quantityEnd == body.size()) {
        tokens.tokenCount = 2;
        return tokens;
    }
    const std::size_t articleStart = quantityEnd + 1;
    const std::size_t articleEnd = tokenEnd(body, articleStart);
    tokens.article = body.substr(articleStart, articleEnd - articleStart);
    if (articleEnd == body.size()) {
        tokens.tokenCount = 3;
        tokens.unitPrice = tokens.quantity;
        tokens.lineAmount = tokens.article;
        return tokens;
    }
    tokens.tokenCount = 4;
    const std::size_t amountStart = tokenStart(body, body.size());
    tokens.lineAmount = body.substr(amountStart);
    const std::size_t priceStart = tokenStart(body, amountStart - 1);
    tokens.unitPrice = body.substr(priceStart, amountStart - 1 - priceStart);
    return tokens;
}

} // namespace

std::vector<std::string_view> splitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::string_view rest = line;
    while (!rest.empty()) {
        const std::size_t space = rest.find(SPACE);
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

ReceiptEvaluator::ReceiptEvaluator(const LocaleMarks& marks, UserNotifier& notifier)
    : marks_(marks), notifier_(notifier) {}

void ReceiptEvaluator::evaluateLine(std::string_view line) {
    const std::optional<ItemTokens> tokens = findItemTokens(line);
    if (!tokens) {
        return;
    }
    // With two tokens the unit price would be token 0, which holds no digit,
    // so such a line passes silently whatever its quantity.
    if (tokens->tokenCount == 2) {
        return;
    }
    const Number<double> quantityValue = toDouble(tokens->quantity, marks_);
    if (!quantityValue) {
        return;
    }
    const double quantity = roundToWhole(*quantityValue);
    // With three tokens the quantity token is also the unit price.
    const Number<double> unitPrice =
        tokens->tokenCount == 3 ? quantityValue : toDouble(tokens->unitPrice, marks_);
    if (!unitPrice) {
        reportMissingPrice(tokens->article);
        return;
    }
    const Number<double> lineAmount = toDouble(tokens->lineAmount, marks_);
    if (!lineAmount) {
        reportMissingPrice(tokens->article);
        return;
    }
    checkPrice(quantity, *unitPrice, *lineAmount);
    addToSum(*lineAmount);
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
    const Number<double> product = checkedMultiply(quantity, unitPrice);
    const std::string amountText = formatNumber(lineAmount, marks_);
    if (product) {
        notifier_.notify("Fout berekening! " + formatNumber(*product, marks_) + " <> " +
                         amountText);
    } else {
        notifier_.notify("Fout berekening! " + formatNumber(quantity, marks_) + " x " +
                         formatNumber(unitPrice, marks_) + " <> " + amountText);
    }
}

void ReceiptEvaluator::reportMissingPrice(std::string_view article) {
    notifier_.notify("Error, geen productprijs: " + std::string(article));
}

void ReceiptEvaluator::addToSum(double lineAmount) {
    if (result_.status == ReceiptStatus::SumOutOfRange) {
        return;
    }
    const Number<double> sum = checkedAdd(result_.sum, lineAmount);
    if (sum) {
        result_.sum = *sum;
    } else {
        result_.status = ReceiptStatus::SumOutOfRange;
    }
}

ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks) {
    ReceiptEvaluator evaluator(marks, notifier);
    const bool read =
        readLines(path, [&evaluator](std::string_view line) { evaluator.evaluateLine(line); });
    ReceiptResult result = evaluator.result();
    if (!read) {
        notifier.notify("Kan BON.TXT niet lezen: " + path);
        result.status = ReceiptStatus::Unreadable;
    } else if (result.status == ReceiptStatus::SumOutOfRange) {
        notifier.notify("Totaalbedrag van BON.TXT te groot.");
    }
    return result;
}

} // namespace velmarok
