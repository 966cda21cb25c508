// Measures reading the number tokens of item lines: the quantity, the unit
// price and the line amount of each line, about half of the amounts written
// with a grouping mark ("2.014,16"), some quantities negative (returns), and
// now and then a word where a price should stand. The tokens lie one after
// another in one text, as they do in a receipt's lines.

#include "numbertext/NumberReader.h"
#include "testsupport/Marks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velmarok::bench {
namespace {

constexpr std::size_t ITEM_LINES = 10'000;

// Cents as an amount under the marks, grouped in thousands: 201416 becomes 2.014,16.
std::string amountText(std::int64_t cents, const LocaleMarks& marks) {
    const bool negative = cents < 0;
    const std::int64_t magnitude = negative ? -cents : cents;
    std::string whole = std::to_string(magnitude / 100);
    for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) {
        whole.insert(static_cast<std::size_t>(at), marks.grouping);
    }
    const std::int64_t fraction = magnitude % 100;
    return (negative ? "-" : "") + whole + marks.decimal + (fraction < 10 ? "0" : "") +
           std::to_string(fraction);
}

class TokenMix {
public:
    explicit TokenMix(const LocaleMarks& marks) {
        std::mt19937 random(20240312);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<std::size_t> ends;
        for (std::size_t line = 0; line < ITEM_LINES; ++line) {
            int quantity = pick(1, 100) <= 80 ? pick(1, 3) : pick(4, 48);
            if (pick(1, 10) == 1) {
                quantity = -quantity;
            }
            const std::int64_t unitCents =
                pick(0, 1) == 0 ? pick(5, 99'999) : pick(100'000, 2'500'000);
            add(std::to_string(quantity), ends);
            add(pick(1, 50) == 1 ? "Kabel" : amountText(unitCents, marks), ends);
            add(amountText(quantity * unitCents, marks), ends);
        }
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            tokens_.push_back(std::string_view(text_).substr(start, end - start));
            start = end + 1;
        }
    }

    const std::vector<std::string_view>& tokens() const { return tokens_; }

private:
    void add(const std::string& token, std::vector<std::size_t>& ends) {
        text_ += token;
        ends.push_back(text_.size());
        text_ += ' ';
    }

    std::string text_;
    std::vector<std::string_view> tokens_;
};

using test::DUTCH;
using test::FRENCH;

void readWithOneReader(benchmark::State& state, const LocaleMarks& marks) {
    const TokenMix mix(marks);
    const NumberReader reader(marks);
    for (auto _ : state) {
        for (const std::string_view token : mix.tokens()) {
            benchmark::DoNotOptimize(reader.toDouble(token));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.tokens().size()));
}

// The calculator's way: the marks come with every call.
void readWithMarksPerCall(benchmark::State& state, const LocaleMarks& marks) {
    const TokenMix mix(marks);
    for (auto _ : state) {
        for (const std::string_view token : mix.tokens()) {
            benchmark::DoNotOptimize(toDouble(token, marks));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.tokens().size()));
}

BENCHMARK_CAPTURE(readWithOneReader, Dutch, DUTCH);
BENCHMARK_CAPTURE(readWithOneReader, French, FRENCH);
BENCHMARK_CAPTURE(readWithMarksPerCall, Dutch, DUTCH);

} // namespace
} // namespace velmarok::bench

BENCHMARK_MAIN();
