/*
 * Keeps a message as one joined string plus the end offset of each part, so a part begins where
 * the one before it ends.
 */
#include "receipt/Message.h"

#include <utility>

namespace velmarok {

Message::Message(std::string wording) : text_(std::move(wording)) {
    if (!text_.empty()) {
        ends_[partCount_++] = {MessagePartKind::Wording, text_.size()};
    }
}

void Message::add(const MessagePart& part) {
    if (part.bytes.empty()) {
        return;
    }
    text_ += part.bytes;
    if (partCount_ != 0 && ends_[partCount_ - 1].kind == part.kind) {
        ends_[partCount_ - 1].end = text_.size();
    } else {
        ends_[partCount_++] = {part.kind, text_.size()};
    }
}

// The views are cut from text_ on each call, so they hold only while this message lives unchanged.
// Ends of 5 and 8 give bytes 0 to 4 and 5 to 7.
std::vector<MessagePart> Message::parts() const {
    std::vector<MessagePart> parts;
    parts.reserve(partCount_);
    std::size_t begin = 0;
    for (const PartEnd& part : ends()) {
        parts.push_back({part.kind, std::string_view(text_).substr(begin, part.end - begin)});
        begin = part.end;
    }
    return parts;
}

} // namespace velmarok
