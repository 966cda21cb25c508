#include "receipt/ReceiptEvaluator.h"

#include "receipt/ReceiptReader.h"

#include <algorithm>
#include <optional>
#include <utility>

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
    if (!line.empty() && line.back() == SPACE) {
        line.remove_suffix(1);
    }
    return line;
}

// The token that starts at from, and where the one after it starts (npos when
// it is the last token).
std::pair<std::string_view, std::size_t> tokenAt(std::string_view body, std::size_t from) {
    const std::size_t space = body.find(SPACE, from);
    if (space == std::string_view::npos) {
        return {body.substr(from), std::string_view::npos};
    }
    return {body.substr(from, space - from), space + 1};
}

// Finds tokens 0 to 2 forward and the last two backward, so that no line,
// however many tokens it holds, is ever split as a whole. Gives nothing for
// a line that cannot be an item line by its shape alone.
std::optional<ItemTokens> findItemTokens(std::string_view line) {
    const std::string_view body = withoutFinalSpace(line);
    const auto [marker, quantityStart] = tokenAt(body, 0);
    if (quantityStart == std::string_view::npos || !(marker.empty() || marker == ITEM_MARK)) {
        return std::nullopt;
    }
    ItemTokens tokens;
    const auto [quantity, articleStart] = tokenAt(body, quantityStart);
    tokens.quantity = quantity;
    if (articleStart == std::string_view::npos) {
        tokens.tokenCount = 2;
        tokens.unitPrice = marker;
        tokens.lineAmount = quantity;
        return tokens;
    }
    const auto [article, afterArticle] = tokenAt(body, articleStart);
    tokens.article = article;
    tokens.tokenCount = afterArticle == std::string_view::npos ? 3 : 4;

    const std::size_t lastSpace = body.rfind(SPACE);
    tokens.lineAmount = body.substr(lastSpace + 1);
    const std::size_t spaceBefore = body.rfind(SPACE, lastSpace - 1);
    tokens.unitPrice = body.substr(spaceBefore + 1, lastSpace - spaceBefore - 1);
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
