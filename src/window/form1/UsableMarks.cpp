#include "window/form1/UsableMarks.h"

#include <algorithm>
#include <array>

namespace velmarok::form1 {
namespace {

// What a number text holds besides its marks: digits, signs and the
// exponent's letter.
constexpr std::string_view NUMBER_SYNTAX = "0123456789+-Ee";

// Blanks of every kind: the reader skips spaces around a number, and people
// type a plain blank for a no-break space.
constexpr std::array<std::string_view, 10> BLANKS{" ",  "\t",     "\n",     "\r",     "\v",
                                                  "\f", "\u00A0", "\u2007", "\u202F", "\u3000"};

bool holdsNumberSyntax(std::string_view mark) {
    return mark.find_first_of(NUMBER_SYNTAX) != std::string_view::npos;
}

bool holdsBlank(std::string_view mark) {
    return std::ranges::any_of(BLANKS, [mark](std::string_view blank) {
        return mark.find(blank) != std::string_view::npos;
    });
}

// Amounts of every form that formatNumber writes, each the double nearest to
// a decimal of at most 15 digits: fractions, negatives, whole numbers and the
// exponent forms at both ends.
constexpr std::array<double, 12> PROBES{0.5,    -12.5, 1234.56, 0.01,  16,      -0.0001,
                                        1.5e-7, 1e15,  -2e20,   1e300, -1e-300, 123456789012345};

// The rules above should make this hold for every pair that passes them; it
// is checked as well, so that no pair the rules overlook ever runs.
bool readsBack(const LocaleMarks& marks) {
    return std::ranges::all_of(PROBES, [&marks](double value) {
        const Number<double> read = toDouble(formatNumber(value, marks), marks);
        return read.has_value() && *read == value;
    });
}

} // namespace

bool isUsableDecimalMark(std::string_view decimal, std::string_view grouping) {
    return !decimal.empty() && decimal != grouping && !holdsNumberSyntax(decimal) &&
           !holdsBlank(decimal);
}

bool isUsableGroupingMark(std::string_view grouping) {
    return !holdsNumberSyntax(grouping);
}

std::optional<LocaleMarks> usableMarks(const LocaleMarks& marks) {
    if (!isUsableDecimalMark(marks.decimal, marks.grouping)) {
        return std::nullopt;
    }
    LocaleMarks usable{marks.decimal, isUsableGroupingMark(marks.grouping) ? marks.grouping : ""};
    if (!readsBack(usable)) {
        return std::nullopt;
    }
    return usable;
}

LocaleMarks marksToRunWith(const LocaleMarks& userMarks, const LocaleMarks& localeDefaults) {
    if (std::optional<LocaleMarks> marks = usableMarks(userMarks)) {
        return *std::move(marks);
    }
    if (std::optional<LocaleMarks> marks = usableMarks(localeDefaults)) {
        return *std::move(marks);
    }
    return DUTCH_MARKS;
}

} // namespace velmarok::form1
