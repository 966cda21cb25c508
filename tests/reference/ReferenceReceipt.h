#pragma once

// A plain second reading of the receipt rules, written afresh from the whole
// token list of each line, that the receipt tests and the receipt harness
// hold the real reader and evaluator against. Numbers go through NumberText,
// which has tests and a harness of its own; the cutting, the tokens, the item
// lines, the price check, the kept token length, the lost item lines and the
// messages are all here.

#include "numbertext/NumberText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok::reference {

// Whether the reader reads the file at all: not where it is in UTF-32.
bool referenceReads(std::string_view content);

// The text of a file as the reader reads it: what follows a UTF-8 byte-order
// mark, or, for UTF-16 with or without its byte-order mark (and after a UTF-8
// one), the UTF-16 text in UTF-8; nothing for a file that is not read.
std::string referenceText(std::string_view content);

// The lines a reader hands over from that text: a CR ends a line, an LF right after a CR is
// dropped, empty lines are never handed over, a last line without CR is dropped.
std::vector<std::string> referenceLines(std::string_view content);

struct LineOutcome {
    std::vector<std::string> messages;
    std::optional<double> added;

    bool operator==(const LineOutcome&) const = default;
};

// One line, with tokens longer than keptLength bytes kept only that far.
LineOutcome referenceLine(std::string_view line, const LocaleMarks& marks, std::size_t keptLength);

struct ReceiptOutcome {
    double sum = 0;
    bool sumOutOfRange = false;
    // The file is in UTF-32, and only that is told.
    bool notRead = false;
    std::vector<std::string> messages;
};

// A whole BON.TXT: its lines, the item lines after the last CR, the sum.
ReceiptOutcome referenceReceipt(std::string_view content, const LocaleMarks& marks,
                                std::size_t keptLength);

} // namespace velmarok::reference
