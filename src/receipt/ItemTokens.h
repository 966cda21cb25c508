#pragma once

// The tokens of a line that the item-line rules read: token 0's shape,
// tokens 1 and 2 and the last two. Each is kept up to a bound, so a line of
// any length, also one that arrives in parts, is evaluated in bounded memory.
//
// The tokens are those that splitTokens (receipt/ReceiptEvaluator.h) gives,
// the tokenising rule written out; the finders here find only the few that
// the rules read, and tests hold each of them to it. "n" below is their count.

#include "text/ByteLanes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmarok {

// A token as kept: its first bytes up to the bound, and whether it is longer.
struct KeptToken {
    std::string_view text;
    bool cut = false;
};

struct ItemTokens {
    KeptToken quantity;         // token 1
    KeptToken article;          // token 2; empty when there is none
    KeptToken unitPrice;        // token n - 2
    KeptToken lineAmount;       // token n - 1
    std::size_t tokenCount = 0; // 2, 3, or 4 standing for four or more
};

// Tokens are separated by this byte alone; a tab or any other byte is part
// of a token.
inline constexpr char TOKEN_SEPARATOR = ' ';

// Token 0 of an item line: empty (the line starts with a space) or this.
inline constexpr std::string_view ITEM_MARK = ">";

// Whether a line whose token 0 is token may be an item line: the one test of
// token 0's shape, which every finder below makes through it.
constexpr bool isItemMark(std::string_view token) {
    return token.empty() || token == ITEM_MARK;
}

// The bytes at a line's start that show whether its token 0 is an item
// line's: the longest such token and the space that ends it.
inline constexpr std::size_t MARK_BYTES = ITEM_MARK.size() + 1;

// Where token 1 starts, after the space that ends token 0, in a line whose
// token 0 is an item line's, and 0 in any other line; only the first
// MARK_BYTES bytes are looked at, so a line in the reader's buffer may be
// given as those bytes alone. Both places where such a token 0 can end are
// tested and the results added rather than one chosen: a quarter of item
// lines start with ">", too many for a branch to guess. A line that is only
// token 0 and a space gives a place too, with no token 1 after it.
constexpr std::size_t quantityStart(std::string_view line) {
    // 1 where token 0 is length bytes long and an item line's, else 0; both
    // of its tests are made, multiplied, so that neither waits on the other.
    const auto endsItemMark = [line](std::size_t length) -> std::size_t {
        if (length >= line.size()) {
            return 0;
        }
        return static_cast<std::size_t>(line[length] == TOKEN_SEPARATOR) *
               static_cast<std::size_t>(isItemMark(line.substr(0, length)));
    };
    return endsItemMark(0) + (ITEM_MARK.size() + 1) * endsItemMark(ITEM_MARK.size());
}

// Gives nothing for a line that cannot be an item line by its shape alone:
// fewer than two tokens, or token 0 neither empty nor ">".
std::optional<ItemTokens> findItemTokens(std::string_view line, std::size_t bound);

// Token 1 alone, as findItemTokens finds it: enough to tell whether a line
// is an item line. Of a longer line, its first MARK_BYTES + bound + 1 bytes
// give the same.
std::optional<KeptToken> findQuantity(std::string_view line, std::size_t bound);

// A token as the short number readings take it: where it ends and its length.
struct TokenEnd {
    const char* end;
    std::size_t length;
};

// Tokens 1, n - 2 and n - 1 of an item line.
struct NumberTokens {
    TokenEnd quantity;
    TokenEnd unitPrice;
    TokenEnd lineAmount;
};

// The bytes looked at from a line's start and before its end.
inline constexpr std::size_t HEAD_BLOCK = 16;
inline constexpr std::size_t TAIL_BLOCK = 32;

// The tokens 1, n - 2 and n - 1 that findItemTokens finds in a line of four
// or more tokens, from the spaces of two blocks: token 1 ends at the first
// space from quantityStart on in the HEAD_BLOCK bytes at the line's start,
// and the last two tokens start after the last two spaces of the TAIL_BLOCK
// bytes before its end, a final space left out. For a line of size bytes
// with HEAD_BLOCK readable bytes from its start and TAIL_BLOCK before its
// end, whose token 1 starts at quantityStart, not 0. Returns false, with
// tokens as they were, where the blocks do not show those tokens for
// certain: fewer than four tokens, or the last two longer than the tail
// block holds. A token 1 that does not end in the head block is taken to
// end at its end: no short reading reads a token so long, and the bit set
// there tells the compiler that the mask is never 0.
inline bool findNumberTokens(const char* line, std::size_t size, std::size_t quantityStart,
                             NumberTokens& tokens) {
    const std::uint64_t headSpaces =
        (lanes::equalMask<HEAD_BLOCK>(line, TOKEN_SEPARATOR) | std::uint64_t{1} << HEAD_BLOCK) &
        (~std::uint64_t{0} << quantityStart);
    const auto quantityEnd = static_cast<std::ptrdiff_t>(std::countr_zero(headSpaces));
    // Bit i of the tail stands for byte size - TAIL_BLOCK + i of the line.
    // Spaces before a line shorter than the block count as well: the test
    // below takes only lines whose last two spaces lie within them.
    const auto tailStart = static_cast<std::ptrdiff_t>(size) - std::ptrdiff_t{TAIL_BLOCK};
    const std::uint64_t tailSpaces =
        lanes::equalMask<TAIL_BLOCK>(line + tailStart, TOKEN_SEPARATOR);
    const std::uint64_t finalSpace = tailSpaces >> (TAIL_BLOCK - 1);
    const std::uint64_t separators = tailSpaces & ~(std::uint64_t{1} << (TAIL_BLOCK - 1));
    if ((separators & (separators - 1)) == 0) {
        return false;
    }
    // Set, bit 0 tells the compiler that the bits are not all 0; it changes
    // nothing here, where two bits or more are set.
    const auto highest = [](std::uint64_t bits) {
        return static_cast<std::ptrdiff_t>(63 ^ std::countl_zero(bits | 1));
    };
    const std::ptrdiff_t amountBit = highest(separators);
    const std::ptrdiff_t amountSpace = tailStart + amountBit;
    const std::ptrdiff_t priceSpace =
        tailStart + highest(separators ^ (std::uint64_t{1} << amountBit));
    // A line of four or more tokens has two separators or more: token 1
    // ends at the first, and the last two tokens start after the last two,
    // so the price's separator is token 1's or a later one.
    if (priceSpace < quantityEnd) {
        return false;
    }
    const std::ptrdiff_t bodySize = static_cast<std::ptrdiff_t>(size - finalSpace);
    const auto token = [line](std::ptrdiff_t start, std::ptrdiff_t end) {
        return TokenEnd{line + end, static_cast<std::size_t>(end - start)};
    };
    tokens = {token(static_cast<std::ptrdiff_t>(quantityStart), quantityEnd),
              token(priceSpace + 1, amountSpace), token(amountSpace + 1, bodySize)};
    return true;
}

// The start of a text that arrives in parts, kept up to a bound.
class KeptText {
public:
    void append(std::string_view bytes, std::size_t bound);
    // A view into this object, valid until the next append or clear.
    KeptToken token() const { return {{text_.data(), text_.size()}, cut_}; }
    void clear();

private:
    // A vector, whose capacity grows only as far as asked, never past the bound.
    std::vector<char> text_;
    bool cut_ = false;
};

// The same tokens of a line that arrives in parts, found as the parts come:
// it keeps tokens 0 to 2 and the last two, each up to the bound, and nothing
// else of the line.
class StreamedTokens {
public:
    explicit StreamedTokens(std::size_t bound) : bound_(bound) {}

    void append(std::string_view part);
    // Views into this object, valid until the next append or clear.
    std::optional<ItemTokens> itemTokens() const;
    bool empty() const { return empty_; }
    void clear();

private:
    KeptToken token(std::size_t index) const;
    void startNextToken();
    bool passOverMiddle(std::string_view& part);

    std::size_t bound_;
    bool empty_ = true;
    // A space ends the current token only once a byte follows it: a final
    // space adds no token.
    bool spacePending_ = false;
    // The current token's index up to 3; past that it only grows, as
    // passOverMiddle does not count the tokens it passes over.
    std::size_t currentIndex_ = 0;
    KeptText first_[3]; // tokens 0 to 2, once finished
    KeptText previous_; // the token before the current one
    KeptText current_;
};

} // namespace velmarok
