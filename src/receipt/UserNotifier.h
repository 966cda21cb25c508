#pragma once

// How the receipt evaluation tells the user about a doubtful line: one call
// per message, returning once the user has closed it.
//
// notify is given the full text of the message. A window that shows quoted
// bytes by what they are (a file name, a receipt's 8-bit text) implements
// notifyMessage as well, which is given the same message with its parts told
// apart; every message of the evaluation goes through notifyMessage, which
// by default hands its full text to notify.

#include "receipt/Message.h"

#include <string>

namespace velmarok {

class UserNotifier {
public:
    virtual ~UserNotifier() = default;
    virtual void notify(const std::string& message) = 0;
    virtual void notifyMessage(const Message& message) { notify(message.text()); }
};

} // namespace velmarok
