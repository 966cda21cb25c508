// Measures one keystroke in Text3, the field with the deepest rule chain: its
// rule writes Text4, whose own rule runs inside the write, and then Text7.
// Two texts alternate so that every call changes the field and runs the rules.

#include "calculator/CalculatorModel.h"
#include "testsupport/Marks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace velmarok::bench {
namespace {

// A window that shows nothing: what is left is the cost of the virtual call.
class IdleFieldView : public FieldView {
public:
    void showFieldText(FieldId, const std::string&) override {}
};

void typeIntoText3(benchmark::State& state, FieldView* view) {
    CalculatorModel model(test::DUTCH, view);
    const std::array<std::string, 2> texts{"4,95", "4,96"};
    std::size_t next = 0;
    for (auto _ : state) {
        model.editField(FieldId::Text3, texts[next]);
        next ^= 1;
        benchmark::DoNotOptimize(model.y());
    }
}

void keystrokeWithoutView(benchmark::State& state) {
    typeIntoText3(state, nullptr);
}

void keystrokeWithIdleView(benchmark::State& state) {
    IdleFieldView view;
    typeIntoText3(state, &view);
}

BENCHMARK(keystrokeWithoutView)->Name("Keystroke/Text3/NoView");
BENCHMARK(keystrokeWithIdleView)->Name("Keystroke/Text3/IdleView");

} // namespace
} // namespace velmarok::bench

BENCHMARK_MAIN();
