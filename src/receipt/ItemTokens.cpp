#include "receipt/ItemTokens.h"

#include <algorithm>

namespace velmarok {

namespace {

// The token from start to end, kept up to the bound.
KeptToken kept(std::string_view body, std::size_t start, std::size_t end, std::size_t bound) {
    return {std::string_view(body.data() + start, std::min(end - start, bound)),
            end - start > bound};
}

// Where token 1 of a line starts and ends, in the line without its final
// space, which adds no token.
struct QuantityPlace {
    std::string_view body;
    std::size_t start;
    std::size_t end;
};

// A line of one token, "> " or " " too, has no token 1 in its body.
std::optional<QuantityPlace> placeQuantity(std::string_view line) {
    const std::string_view body =
        line.ends_with(TOKEN_SEPARATOR) ? line.substr(0, line.size() - 1) : line;
    const std::size_t start = quantityStart(body);
    if (start == 0) {
        return std::nullopt;
    }
    return QuantityPlace{body, start, std::min(body.find(TOKEN_SEPARATOR, start), body.size())};
}

} // namespace

// Tokens 0 to 2 are found forward and the last two backward, so the middle
// of a line is never looked at.
std::optional<ItemTokens> findItemTokens(std::string_view line, std::size_t bound) {
    const std::optional<QuantityPlace> place = placeQuantity(line);
    if (!place) {
        return std::nullopt;
    }
    const std::string_view body = place->body;
    const auto tokenEnd = [body](std::size_t start) {
        return std::min(body.find(TOKEN_SEPARATOR, start), body.size());
    };
    // The start of the token that ends at end.
    const auto tokenStart = [body](std::size_t end) {
        return end == 0 ? 0 : body.rfind(TOKEN_SEPARATOR, end - 1) + 1;
    };
    ItemTokens tokens;
    const std::size_t quantityEnd = place->end;
    tokens.quantity = kept(body, place->start, quantityEnd, bound);
    if (quantityEnd == body.size()) {
        tokens.tokenCount = 2;
        return tokens;
    }
    const std::size_t articleStart = quantityEnd + 1;
    const std::size_t articleEnd = tokenEnd(articleStart);
    tokens.article = kept(body, articleStart, articleEnd, bound);
    if (articleEnd == body.size()) {
        tokens.tokenCount = 3;
        tokens.unitPrice = tokens.quantity;
        tokens.lineAmount = tokens.article;
        return tokens;
    }
    tokens.tokenCount = 4;
    const std::size_t amountStart = tokenStart(body.size());
    tokens.lineAmount = kept(body, amountStart, body.size(), bound);
    const std::size_t priceStart = tokenStart(amountStart - 1);
    tokens.unitPrice = kept(body, priceStart, amountStart - 1, bound);
    return tokens;
}

std::optional<KeptToken> findQuantity(std::string_view line, std::size_t bound) {
    const std::optional<QuantityPlace> place = placeQuantity(line);
    if (!place) {
        return std::nullopt;
    }
    return kept(place->body, place->start, place->end, bound);
}

void KeptText::append(std::string_view bytes, std::size_t bound) {
    const std::size_t taken = std::min(bytes.size(), bound - text_.size());
    if (text_.size() + taken > text_.capacity()) {
        text_.reserve(std::min(bound, std::max(2 * text_.capacity(), text_.size() + taken)));
    }
    text_.insert(text_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    cut_ = cut_ || taken < bytes.size();
}

void KeptText::clear() {
    text_.clear();
    cut_ = false;
}

void StreamedTokens::append(std::string_view part) {
    empty_ = empty_ && part.empty();
    bool middlePassed = false;
    while (!part.empty()) {
        if (spacePending_) {
            startNextToken();
            spacePending_ = false;
        }
        if (!middlePassed && currentIndex_ >= std::size(first_)) {
            middlePassed = true;
            if (passOverMiddle(part)) {
                continue;
            }
        }
        const std::size_t space = part.find(TOKEN_SEPARATOR);
        current_.append(part.substr(0, space), bound_);
        if (space == std::string_view::npos) {
            return;
        }
        spacePending_ = true;
        part.remove_prefix(space + 1);
    }
}

// Past token 2 only the last two tokens are kept, and the bytes after the
// third space from a part's end give them, whether its last byte is a space
// (still pending) or not. Everything up to that space only ends tokens that
// later ones replace, so it is passed over, unread: a line without CRs of
// many megabytes costs as much as its last bytes.
bool StreamedTokens::passOverMiddle(std::string_view& part) {
    std::size_t space = part.size();
    for (int found = 0; found < 3; ++found) {
        if (space == 0) {
            return false;
        }
        space = part.rfind(TOKEN_SEPARATOR, space - 1);
        if (space == std::string_view::npos) {
            return false;
        }
    }
    // As if the tokens up to that space were read: it ends one, whose text
    // no later token needs.
    current_.clear();
    spacePending_ = true;
    part.remove_prefix(space + 1);
    return true;
}

void StreamedTokens::startNextToken() {
    if (currentIndex_ < std::size(first_)) {
        first_[currentIndex_] = current_;
    }
    std::swap(previous_, current_);
    current_.clear();
    ++currentIndex_;
}

KeptToken StreamedTokens::token(std::size_t index) const {
    return index == currentIndex_ ? current_.token() : first_[index].token();
}

std::optional<ItemTokens> StreamedTokens::itemTokens() const {
    const KeptToken mark = token(0);
    if (empty_ || currentIndex_ == 0 || mark.cut || !isItemMark(mark.text)) {
        return std::nullopt;
    }
    ItemTokens tokens;
    tokens.quantity = token(1);
    if (currentIndex_ == 1) {
        tokens.tokenCount = 2;
        return tokens;
    }
    tokens.article = token(2);
    tokens.unitPrice = previous_.token();
    tokens.lineAmount = current_.token();
    tokens.tokenCount = std::min<std::size_t>(currentIndex_ + 1, 4);
    return tokens;
}

void StreamedTokens::clear() {
    for (KeptText& token : first_) {
        token.clear();
    }
    previous_.clear();
    current_.clear();
    currentIndex_ = 0;
    spacePending_ = false;
    empty_ = true;
}

} // namespace velmarok
