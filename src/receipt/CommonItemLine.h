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

// What the fast way made of a line.
enum class CommonReading {
    Read,       // an item line of the common shape: its numbers are read
    NoItemLine, // token 0 is no item line's, as findItemTokens finds too
    NotTaken,   // any other line: the general way decides
};

// For a line from begin to end with LINE_PADDING readable bytes on either
// side and a CR at end, as the reader hands it over, and tokens kept up to
// keptLength bytes. Where it gives Read, numbers holds what findItemTokens
// and toDouble give (the quantity rounded to a whole number); the fast way
// reads no token longer than NumberReader::SHORT_TEXT_LENGTH, so it is not
// taken where the general way keeps less. Each number is read only once the
// one before it was.
inline CommonReading readCommonItemLine(const NumberReader& reader, const char* begin,
                                        const char* end, std::size_t keptLength,
                                        ItemNumbers& numbers) {
    const std::size_t start = quantityStart({begin, MARK_BYTES});
    if (start == 0) {
        return CommonReading::NoItemLine;
    }
    NumberTokens tokens{};
    const bool read =
        keptLength >= NumberReader::SHORT_TEXT_LENGTH &&
        findNumberTokens(begin, static_cast<std::size_t>(end - begin), start, tokens) &&
        reader.readShortWhole(tokens.quantity.end, tokens.quantity.length, numbers.quantity) &&
        reader.readCommonAmount(tokens.unitPrice.end, tokens.unitPrice.length, numbers.unitPrice) &&
        reader.readCommonAmount(tokens.lineAmount.end, tokens.lineAmount.length,
                                numbers.lineAmount);
    return read ? CommonReading::Read : CommonReading::NotTaken;
}

} // namespace velmarok
