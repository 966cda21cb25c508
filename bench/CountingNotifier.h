#pragma once

// A UserNotifier for measurements: it counts the messages and shows none.

#include "receipt/UserNotifier.h"

#include <cstddef>
#include <string>

namespace velmarok::bench {

class CountingNotifier : public UserNotifier {
public:
    void notify(const std::string&) override { ++count; }

    std::size_t count = 0;
};

} // namespace velmarok::bench
