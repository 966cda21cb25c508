#pragma once

// A UserNotifier that answers every message at once and keeps it, so a test
// can check which messages an evaluation produced and in what order.

#include "receipt/UserNotifier.h"

#include <string>
#include <vector>

namespace velmarok::test {

class RecordingNotifier : public UserNotifier {
public:
    void notify(const std::string& message) override { messages.push_back(message); }

    std::vector<std::string> messages;
};

} // namespace velmarok::test
