#pragma once

// How the receipt evaluation tells the user about a doubtful line: one call
// per message, returning once the user has closed it.

#include <string>

namespace velmarok {

class UserNotifier {
public:
    virtual ~UserNotifier() = default;
    virtual void notify(const std::string& message) = 0;
};

} // namespace velmarok
