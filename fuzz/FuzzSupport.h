#pragma once

// What the three harnesses share: how an input picks the locale marks, and
// how a broken property stops the run so that libFuzzer keeps the input.
//
// The first byte of every input names the marks: "," a decimal comma with
// "." grouping, "." a decimal point with "," grouping, and any other byte one
// of the less common pairs (no-break spaces, an apostrophe, no grouping,
// two-byte Arabic marks). Seeds thus read as ",12,5" or ".1,234.5".

#include "numbertext/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmarok::fuzz {

LocaleMarks marksFor(std::uint8_t selector);

// An input taken apart: the marks its first byte names and the bytes after it.
struct MarkedInput {
    LocaleMarks marks;
    std::string_view text;
};

// Nothing for an empty input, which names no marks.
std::optional<MarkedInput> splitInput(const std::uint8_t* data, std::size_t size);

// Prints the property and the detail, then aborts. Every property is named
// once, so its text says which check failed.
[[noreturn]] void fail(std::string_view property, const std::string& detail);

// The detail is a callable giving the text, so that it costs nothing while
// the property holds.
template <typename Detail>
void require(bool holds, std::string_view property, const Detail& detail) {
    if (!holds) {
        fail(property, detail());
    }
}

inline void require(bool holds, std::string_view property) {
    if (!holds) {
        fail(property, {});
    }
}

// The text quoted, with every byte outside printable ASCII written as \xNN
// and anything past the first thousand bytes left out, for messages.
std::string printable(std::string_view text);

// The shortest text that reads back as value, for messages.
std::string roundTripText(double value);

} // namespace velmarok::fuzz
