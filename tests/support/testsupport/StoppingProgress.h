#pragma once

// A ReadingProgress that keeps what the reading told it after each read
// buffer and stops the reading after a given count of them (never when none
// is given).

#include "receipt/ReadingProgress.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace velmarok::test {

class StoppingProgress : public ReadingProgress {
public:
    explicit StoppingProgress(std::optional<std::size_t> stopAfter = std::nullopt)
        : stopAfter_(stopAfter) {}

    bool goOn(const ReadingState& state) override {
        states.push_back(state);
        return !stopAfter_ || states.size() < *stopAfter_;
    }

    std::vector<ReadingState> states;

private:
    std::optional<std::size_t> stopAfter_;
};

} // namespace velmarok::test
