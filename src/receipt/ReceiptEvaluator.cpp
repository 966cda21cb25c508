#include "receipt/ReceiptEvaluator.h"

#include "receipt/ReceiptReader.h"
#include "receipt/ShownToken.h"

#include <algorithm>
#include <optional>

namespace velmarok {

namespace {

constexpr char SPACE = ' ';
constexpr char LF = '\n';

// Hands the lines of a reading to an evaluator.
class EvaluatedParts : public LineParts {
public:
    explicit EvaluatedParts(ReceiptEvaluator& evaluator) : evaluator_(evaluator) {}

    void line(std::string_view line) override { evaluator_.evaluateLine(line); }
    void linePart(std::string_view part) override { evaluator_.evaluateLinePart(part); }
    void lineEnd() override { evaluator_.finishLine(); }

private:
    ReceiptEvaluator& evaluator_;
};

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

ReceiptEvaluator::ReceiptEvaluator(const LocaleMarks& marks, UserNotifier& notifier,
                                   std::size_t keptTokenLength)
    : marks_(marks), reader_(marks), notifier_(notifier), keptTokenLength_(keptTokenLength),
      partedLine_(keptTokenLength), lostPiece_(keptTokenLength) {}

void ReceiptEvaluator::evaluateLine(std::string_view line) {
    evaluateTokens(findItemTokens(line, keptTokenLength_));
}

void ReceiptEvaluator::evaluateLinePart(std::string_view part) {
    partedLine_.append(part);
    countLostItemLines(part);
}

void ReceiptEvaluator::finishLine() {
    evaluateTokens(partedLine_.itemTokens());
    partedLine_.clear();
    lostPiece_.clear();
    lostItemLines_ = 0;
}

// Until a line end comes, the parts may be the text that the reading drops,
// so its pieces are counted as they come.
void ReceiptEvaluator::countLostItemLines(std::string_view part) {
    for (std::size_t lf = part.find(LF); lf != std::string_view::npos; lf = part.find(LF)) {
        lostPiece_.append(part.substr(0, lf));
        lostItemLines_ += isItemLine(lostPiece_.itemTokens()) ? 1 : 0;
        lostPiece_.clear();
        part.remove_prefix(lf + 1);
    }
    lostPiece_.append(part);
}

void ReceiptEvaluator::finishReceipt(std::uint64_t lineEnds) {
    if (partedLine_.empty()) {
        return;
    }
    lostItemLines_ += isItemLine(lostPiece_.itemTokens()) ? 1 : 0;
    const std::uint64_t lost = lostItemLines_;
    partedLine_.clear();
    lostPiece_.clear();
    lostItemLines_ = 0;
    if (lost == 0) {
        return;
    }
    const std::string count = formatNumber(static_cast<double>(lost), marks_);
    std::string message = count + (lost == 1 ? " artikelregel is niet geteld: "
                                             : " artikelregels zijn niet geteld: ");
    message += lineEnds == 0 ? "BON.TXT heeft geen CR als regeleinde."
                             : "na regel " + formatNumber(static_cast<double>(lineEnds), marks_) +
                                   " eindigt geen regel meer met CR.";
    message += " De bon heeft CR LF als regeleinde nodig.";
    notifier_.notify(message);
}

bool ReceiptEvaluator::isItemLine(const std::optional<ItemTokens>& tokens) const {
    return tokens && !tokens->quantity.cut && reader_.isNumber(tokens->quantity.text);
}

void ReceiptEvaluator::evaluateTokens(const std::optional<ItemTokens>& tokens) {
    // With two tokens the unit price would be token 0, which holds no digit,
    // so such a line passes silently whatever its quantity.
    if (!tokens || tokens->tokenCount == 2) {
        return;
    }
    if (tokens->quantity.cut) {
        reportTooLong("het aantal");
        return;
    }
    const Number<double> quantityValue = reader_.toDouble(tokens->quantity.text);
    if (!quantityValue) {
        return;
    }
    const double quantity = roundToWhole(*quantityValue);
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
        tokens->tokenCount == 3 ? quantityValue : read(tokens->unitPrice);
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
        reportTooLong("de prijs of het bedrag bij " + shownInMessage(tokens->article));
        return;
    }
    checkPrice(quantity, **unitPrice, **lineAmount);
    addToSum(**lineAmount);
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

void ReceiptEvaluator::reportMissingPrice(const KeptToken& article) {
    notifier_.notify("Error, geen productprijs: " + shownInMessage(article));
}

void ReceiptEvaluator::reportTooLong(std::string_view what) {
    notifier_.notify("Regel niet geteld: " + std::string(what) + " is langer dan " +
                     formatNumber(static_cast<double>(keptTokenLength_), marks_) + " tekens.");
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
    return evaluate(path, notifier, marks, KEPT_TOKEN_LENGTH);
}

ReceiptResult evaluate(const std::string& path, UserNotifier& notifier, const LocaleMarks& marks,
                       std::size_t keptTokenLength) {
    ReceiptEvaluator evaluator(marks, notifier, keptTokenLength);
    EvaluatedParts parts(evaluator);
    const std::optional<std::uint64_t> lineEnds = readLineParts(path, parts);
    if (lineEnds) {
        evaluator.finishReceipt(*lineEnds);
    }
    ReceiptResult result = evaluator.result();
    if (!lineEnds) {
        notifier.notify("Kan BON.TXT niet lezen: " + path);
        result.status = ReceiptStatus::Unreadable;
    } else if (result.status == ReceiptStatus::SumOutOfRange) {
        notifier.notify("Totaalbedrag van BON.TXT te groot.");
    }
    return result;
}

} // namespace velmarok
