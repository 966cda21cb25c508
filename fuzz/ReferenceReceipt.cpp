#include "ReferenceReceipt.h"

#include <algorithm>
#include <cmath>

namespace velmarok::fuzz {

namespace {

constexpr double TOLERANCE = 0.0050001;
constexpr std::size_t MOST_TOKENS = 32767;

std::vector<std::string_view> tokensOf(std::string_view line) {
    std::vector<std::string_view> tokens;
    while (!line.empty()) {
        const auto space = line.find(' ');
        tokens.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    return tokens;
}

bool isItemLine(const std::vector<std::string_view>& tokens, const LocaleMarks& marks) {
    return tokens.size() >= 2 && (tokens[0].empty() || tokens[0] == ">") &&
           isNumber(tokens[1], marks);
}

std::string priceMessage(double quantity, double unitPrice, double lineAmount,
                         const LocaleMarks& marks) {
    const double product = quantity * unitPrice;
    const std::string shownProduct =
        std::isfinite(product)
            ? formatNumber(product, marks)
            : formatNumber(quantity, marks) + " x " + formatNumber(unitPrice, marks);
    return "Fout berekening! " + shownProduct + " <> " + formatNumber(lineAmount, marks);
}

void evaluateItemLine(const std::vector<std::string_view>& tokens, const LocaleMarks& marks,
                      ReferenceOutcome& outcome) {
    const std::size_t count = tokens.size();
    if (!isNumber(tokens[count - 2], marks) || !isNumber(tokens[count - 1], marks)) {
        if (count >= 3) {
            outcome.messages.push_back("Error, geen productprijs: " + std::string(tokens[2]));
        }
        return;
    }
    const double quantity = std::nearbyint(*toDouble(tokens[1], marks));
    const double unitPrice = *toDouble(tokens[count - 2], marks);
    const double lineAmount = *toDouble(tokens[count - 1], marks);
    // Infinite bounds still compare rightly: the exact product lies beyond every double.
    const double low = quantity * (unitPrice - TOLERANCE);
    const double high = quantity * (unitPrice + TOLERANCE);
    if (lineAmount < std::min(low, high) || lineAmount > std::max(low, high)) {
        outcome.messages.push_back(priceMessage(quantity, unitPrice, lineAmount, marks));
    }
    if (outcome.sumOutOfRange) {
        return;
    }
    const double sum = outcome.sum + lineAmount;
    if (std::isfinite(sum)) {
        outcome.sum = sum;
    } else {
        outcome.sumOutOfRange = true;
    }
}

} // namespace

std::vector<std::string> referenceLines(std::string_view content) {
    std::vector<std::string> lines;
    std::string line;
    bool afterCarriageReturn = false;
    for (const char c : content) {
        if (c == '\r') {
            if (!line.empty()) {
                lines.push_back(line);
            }
            line.clear();
            afterCarriageReturn = true;
        } else if (c == '\n' && afterCarriageReturn) {
            afterCarriageReturn = false;
        } else {
            line += c;
            afterCarriageReturn = false;
        }
    }
    return lines;
}

ReferenceOutcome referenceEvaluation(const std::vector<std::string>& lines,
                                     const LocaleMarks& marks) {
    ReferenceOutcome outcome;
    for (const auto& line : lines) {
        const auto tokens = tokensOf(line);
        if (tokens.size() > MOST_TOKENS) {
            outcome.determined = false;
            return outcome;
        }
        if (isItemLine(tokens, marks)) {
            evaluateItemLine(tokens, marks, outcome);
        }
    }
    if (outcome.sumOutOfRange) {
        outcome.messages.push_back("Totaalbedrag van BON.TXT te groot.");
    }
    return outcome;
}

} // namespace velmarok::fuzz
