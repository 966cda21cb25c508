#pragma once

// A message as the user is to read it: its full text, and which stretches of
// that text are the program's own wording and which are bytes it quotes from
// elsewhere. A window shows each stretch by what it is and never has to
// search the text for them.
//
// The wording is UTF-8. A receipt's bytes are UTF-8 or else an 8-bit code
// page, as the editor saved them. A file name is the file system's bytes,
// UTF-8 by convention but not always.

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok {

enum class MessagePartKind {
    Wording,
    ReceiptText,
    FileName,
};

struct MessagePart {
    MessagePartKind kind;
    std::string_view bytes;

    bool operator==(const MessagePart&) const = default;
};

constexpr MessagePart wording(std::string_view bytes) {
    return {MessagePartKind::Wording, bytes};
}
constexpr MessagePart quotedReceipt(std::string_view bytes) {
    return {MessagePartKind::ReceiptText, bytes};
}
constexpr MessagePart quotedFileName(std::string_view bytes) {
    return {MessagePartKind::FileName, bytes};
}

class Message {
public:
    // A message holds its parts in place: a message is made where a line
    // fails, which may be on every line of a receipt.
    static constexpr std::size_t MAX_PARTS = 8;

    Message() = default;
    explicit Message(std::string wording);
    // The parts in order, copied; an empty part adds nothing, and a part of
    // the same kind as the one before it continues that one.
    template <std::same_as<MessagePart>... Parts> explicit Message(const Parts&... parts) {
        static_assert(sizeof...(Parts) <= MAX_PARTS, "a message of more parts than it holds");
        text_.reserve((parts.bytes.size() + ... + 0));
        (add(parts), ...);
    }

    const std::string& text() const { return text_; }

    // The parts in order, each a view into text().
    std::vector<MessagePart> parts() const;

private:
    struct PartEnd {
        MessagePartKind kind;
        std::size_t end;
    };

    void add(const MessagePart& part);
    std::span<const PartEnd> ends() const { return std::span(ends_).first(partCount_); }

    std::string text_;
    std::array<PartEnd, MAX_PARTS> ends_{};
    std::size_t partCount_ = 0;
};

} // namespace velmarok
