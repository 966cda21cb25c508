#pragma once

// A plain second reading of the receipt rules that the receipt harness holds
// the real reader and evaluator against. Numbers go through NumberText, which
// has a harness of its own; the cutting, the tokens, the item lines, the price
// check and the messages are written here afresh.

#include "numbertext/NumberText.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmarok::fuzz {

// The lines a reader hands over: a CR ends a line, an LF right after a CR is
// dropped, empty lines are never handed over, a last line without CR is dropped.
std::vector<std::string> referenceLines(std::string_view content);

struct ReferenceOutcome {
    double sum = 0;
    bool sumOutOfRange = false;
    std::vector<std::string> messages;
    // A line of more tokens than a 16-bit counter holds: what follows is
    // the implementation's own choice, so nothing more is compared.
    bool determined = true;
};

ReferenceOutcome referenceEvaluation(const std::vector<std::string>& lines,
                                     const LocaleMarks& marks);

} // namespace velmarok::fuzz
