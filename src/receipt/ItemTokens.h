#pragma once

// The tokens of a line that the item-line rules read: token 0's shape,
// tokens 1 and 2 and the last two. Each is kept up to a bound, so a line of
// any length, also one that arrives in parts, is evaluated in bounded memory.
//
// The tokens of a line are those of the line without its final space (if
// any) split at every space; "n" below is their count.

#include "numbertext/ByteLanes.h"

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

// Gives nothing for a line that cannot be an item line by its shape alone:
// fewer than two tokens, or token 0 neither empty nor ">".
std::optional<ItemTokens> findItemTokens(std::string_view line, std::size_t bound);

// Lines up to this long are looked at as one block.
inline constexpr std::size_t SHORT_LINE_LENGTH = 64;

// The same for a line with SHORT_LINE_LENGTH readable bytes after its start
// and a byte other than a space right after it: a short line's tokens are
// then found from one mask of its spaces, with no loop over its bytes.
std::optional<ItemTokens> findItemTokensInBlock(std::string_view line, std::size_t bound);

// The spaces of a short line as findItemTokensInBlock reads them, for a
// line of 1 to SHORT_LINE_LENGTH bytes with the same bytes readable.
struct ShortLineSpaces {
    std::size_t quantityStart; // after token 0: 1 or 2, and 0 when token 0 is no "" or ">"
    std::size_t bodySize;      // the line without its final space
    std::uint64_t separators;  // a bit for each space in the body after token 0's
};

inline ShortLineSpaces shortLineSpaces(std::string_view line) {
    const std::size_t size = line.size();
    const char* const block = line.data();
    // The byte after the line is no space, so "> " is looked for in one step,
    // its two bytes as one number; added up rather than chosen, as a quarter
    // of item lines start with ">".
    const unsigned firstTwo = static_cast<unsigned char>(block[0]) |
                              static_cast<unsigned>(static_cast<unsigned char>(block[1])) << 8;
    const std::size_t quantityStart = static_cast<std::size_t>(block[0] == ' ') +
                                      2 * static_cast<std::size_t>(firstTwo == ('>' | ' ' << 8));
    if (quantityStart == 0) {
        return {0, size, 0};
    }
    const std::uint64_t inLine = ~std::uint64_t{0} >> (SHORT_LINE_LENGTH - size);
    const std::uint64_t spaces = lanes::equalMask64(block, ' ') & inLine;
    const std::size_t bodySize = size - static_cast<std::size_t>(spaces >> (size - 1));
    const std::uint64_t separators =
        spaces & (inLine >> (size - bodySize)) & (~std::uint64_t{0} << quantityStart);
    return {bodySize < quantityStart ? 0 : quantityStart, bodySize, separators};
}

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
    class Kept {
    public:
        void append(std::string_view bytes, std::size_t bound);
        KeptToken token() const { return {{text_.data(), text_.size()}, cut_}; }
        void clear();

    private:
        // A vector, whose capacity grows only as far as asked, never past the bound.
        std::vector<char> text_;
        bool cut_ = false;
    };

    KeptToken token(std::size_t index) const;
    void startNextToken();

    std::size_t bound_;
    bool empty_ = true;
    // A space ends the current token only once a byte follows it: a final
    // space adds no token.
    bool spacePending_ = false;
    std::size_t currentIndex_ = 0;
    Kept first_[3]; // tokens 0 to 2, once finished
    Kept previous_; // the token before the current one
    Kept current_;
};

} // namespace velmarok
