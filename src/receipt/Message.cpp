#include "receipt/Message.h"

namespace velmarok {

Message& Message::append(MessagePartKind kind, std::string_view bytes) {
    if (bytes.empty()) {
        return *this;
    }
    text_ += bytes;
    if (!ends_.empty() && ends_.back().kind == kind) {
        ends_.back().end = text_.size();
    } else {
        ends_.push_back({kind, text_.size()});
    }
    return *this;
}

std::vector<MessagePart> Message::parts() const {
    std::vector<MessagePart> parts;
    parts.reserve(ends_.size());
    std::size_t begin = 0;
    for (const PartEnd& part : ends_) {
        parts.push_back({part.kind, std::string_view(text_).substr(begin, part.end - begin)});
        begin = part.end;
    }
    return parts;
}

} // namespace velmarok
