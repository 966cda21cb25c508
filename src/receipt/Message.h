#pragma once

// A message as the user is to read it: its full text, and which stretches of
// that text are the program's own wording and which are bytes it quotes from
// elsewhere. A window shows each stretch by what it is and never has to
// search the text for them.
//
// The wording is UTF-8. A receipt's bytes are UTF-8 or else an 8-bit code
// page, as the editor saved them. A file name is the file system's bytes,
// UTF-8 by convention but not always.

#include <cstddef>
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

class Message {
public:
    Message() = default;
    explicit Message(std::string_view wording) { append(wording); }

    // Adds bytes at the end; an empty stretch adds nothing, and a stretch of
    // the same kind as the last one continues it.
    Message& append(std::string_view wording) { return append(MessagePartKind::Wording, wording); }
    Message& append(MessagePartKind kind, std::string_view bytes);

    const std::string& text() const { return text_; }

    // The stretches in order, each a view into text().
    std::vector<MessagePart> parts() const;

private:
    struct PartEnd {
        MessagePartKind kind;
        std::size_t end;
    };

    std::string text_;
    std::vector<PartEnd> ends_;
};

} // namespace velmarok
