#include "window/form1/ProgressBoxRule.h"

namespace velmarok::form1 {

namespace {
constexpr std::uint64_t BYTES_PER_MEGABYTE = 1'000'000;

// Whole megabytes, counted down.
std::string megabytes(std::uint64_t bytes, const LocaleMarks& marks) {
    const std::uint64_t whole = bytes / BYTES_PER_MEGABYTE;
    return formatNumber(static_cast<double>(whole), marks) + " MB";
}
} // namespace

bool showsProgressBox(ReadingClock::duration readingTime) {
    return readingTime >= PROGRESS_BOX_DELAY;
}

std::optional<int> progressBarSteps(std::uint64_t bytesRead,
                                    std::optional<std::uint64_t> fileSize) {
    if (!fileSize || *fileSize == 0 || bytesRead > *fileSize) {
        return std::nullopt;
    }
    // In doubles: a size of terabytes times the steps stays exact enough.
    return static_cast<int>(static_cast<double>(bytesRead) / static_cast<double>(*fileSize) *
                            PROGRESS_BAR_STEPS);
}

std::string bytesReadText(std::uint64_t bytesRead, std::optional<std::uint64_t> fileSize,
                          const LocaleMarks& marks) {
    if (fileSize && progressBarSteps(bytesRead, fileSize)) {
        return megabytes(bytesRead, marks) + " van " + megabytes(*fileSize, marks) + " gelezen";
    }
    return megabytes(bytesRead, marks) + " gelezen";
}

ProgressStep ProgressSchedule::atReadBuffer(ReadingClock::time_point now) {
    if (waiting_ || !showsProgressBox(readingTime(now))) {
        return {};
    }
    // A box that has just come up is painted at once.
    const bool handle = !boxShown_ || now - handledAt_ >= EVENT_INTERVAL;
    boxShown_ = true;
    if (handle) {
        handledAt_ = now;
    }
    return {true, handle};
}

void ProgressSchedule::ruleBoxOpened(ReadingClock::time_point now) {
    if (!waiting_) {
        read_ += now - since_;
        waiting_ = true;
    }
    boxShown_ = false;
}

void ProgressSchedule::ruleBoxClosed(ReadingClock::time_point now) {
    since_ = now;
    waiting_ = false;
}

ReadingClock::duration ProgressSchedule::readingTime(ReadingClock::time_point now) const {
    return waiting_ ? read_ : read_ + (now - since_);
}

bool ReadingProgressBox::goOn(const ReadingState& state) {
    const ProgressStep step = schedule_.atReadBuffer(ReadingClock::now());
    if (step.handleEvents) {
        showBox(state);
        handleEvents();
    }
    return !stopped_;
}

void ReadingProgressBox::ruleBoxOpens() {
    schedule_.ruleBoxOpened(ReadingClock::now());
    hideBox();
}

void ReadingProgressBox::ruleBoxCloses() {
    schedule_.ruleBoxClosed(ReadingClock::now());
}

} // namespace velmarok::form1
