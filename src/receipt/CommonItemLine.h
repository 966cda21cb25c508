#pragma once

// The fast way through the common item line, in one function that the
// evaluator takes first and the tests hold against the general way: four or
// more tokens whose quantity, unit price and line amount all have their
// common shapes, found by findNumberTokens and read by NumberReader's
// readShortWhole and readCommonAmount. By the rules such a line gets the price
// check and its addition and nothing else.

#include "numbertext/NumberReader.h"
#include "receipt/ItemTokens.h"
#include "receipt/ReceiptReader.h"

#include <cstddef>

namespace velmarok {

// The three numbers of an item line; the quantity is whole already.
struct ItemNumbers {
    double quantity = 0;
    double unitPrice = 0;
    double lineAmount = 0;
};

// The blocks that findNumberTokens and the short readings look at lie within
// the padding of the reader's buffer.
static_assert(MARK_BYTES <= LINE_PADDING && HEAD_BLOCK <= LINE_PADDING &&
              TAIL_BLOCK <= LINE_PADDING && NumberReader::SHORT_TEXT_LENGTH <= LINE_PADDING);

// For a line from begin to end with LINE_PADDING readable bytes on either
// side and a CR at end, as the reader hands it over: sets numbers to what
// findItemTokens and toDouble give (the quantity rounded to a whole number)
// and returns true when the line is an item line of the common shape, whose
// tokens the general way keeps whole when it keeps NumberReader::
// SHORT_TEXT_LENGTH bytes or more. Returns false for every other line, with
// numbers meaning nothing: the general way then decides. Each number is read
// only once the one before it was.
inline bool readCommonItemLine(const NumberReader& reader, const char* begin, const char* end,
                               ItemNumbers& numbers) {
    const std::size_t start = quantityStart({begin, MARK_BYTES});
    NumberTokens tokens{};
    return start != 0 &&
           findNumberTokens(begin, static_cast<std::size_t>(end - begin), start, tokens) &&
           reader.readShortWhole(tokens.quantity.end, tokens.quantity.length, numbers.quantity) &&
           reader.readCommonAmount(tokens.unitPrice.end, tokens.unitPrice.length,
                                   numbers.unitPrice) &&
           reader.readCommonAmount(tokens.lineAmount.end, tokens.lineAmount.length,
                                   numbers.lineAmount);
}

} // namespace velmarok
