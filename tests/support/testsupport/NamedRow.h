#pragma once

// The start of every row of a table-driven test: its name, which the test's
// name carries. A row derived from it is printed as that name alone, so a
// failing case shows its name instead of the row's bytes.

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace velmarok::test {

struct NamedRow {
    const char* name;
};

template <std::derived_from<NamedRow> Row> void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Names each instance of a parameterised test after its row.
inline constexpr auto rowName = [](const auto& info) {
    return std::string(info.param.name);
};

} // namespace velmarok::test
