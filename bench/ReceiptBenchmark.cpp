// Measures evaluate on generated receipts of about 100 MB, one file per kind,
// written once into a temporary directory and removed afterwards.

#include "CountingNotifier.h"
#include "ReceiptGenerator.h"
#include "receipt/ReceiptEvaluator.h"
#include "testsupport/Marks.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmarok::bench {
namespace {

constexpr std::size_t RECEIPT_SIZE = 100'000'000;

void evaluateReceipt(benchmark::State& state, const std::string& path) {
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::size_t messages = 0;
    for (auto _ : state) {
        CountingNotifier notifier;
        const ReceiptResult result = evaluate(path, notifier, test::DUTCH);
        benchmark::DoNotOptimize(result.sum);
        messages = notifier.count;
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["messages"] = static_cast<double>(messages);
}

std::filesystem::path makeTemporaryDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmarok-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    return pattern;
}

} // namespace
} // namespace velmarok::bench

int main(int argc, char** argv) {
    using namespace velmarok::bench;
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path directory = makeTemporaryDirectory();
    for (const auto& [name, kind] :
         {std::pair{"Realistic", ReceiptKind::Realistic}, std::pair{"Varied", ReceiptKind::Varied},
          std::pair{"Dense", ReceiptKind::Dense}, std::pair{"LongText", ReceiptKind::LongText}}) {
        const std::string path = (directory / name).string();
        writeReceipt(path, kind, RECEIPT_SIZE);
        benchmark::RegisterBenchmark((std::string("Evaluate/") + name).c_str(), evaluateReceipt,
                                     path)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(directory);
    return 0;
}
