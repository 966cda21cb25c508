// Evaluates a receipt file as the window does, under Dutch marks, and prints
// the sum and the count of messages that a user would have seen.

#include "CountingNotifier.h"
#include "receipt/ReceiptEvaluator.h"
#include "testsupport/Marks.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace velmarok;
    if (argc != 2) {
        std::fputs("usage: evaluate_receipt FILE\n", stderr);
        return 2;
    }
    const LocaleMarks& marks = test::DUTCH;
    bench::CountingNotifier notifier;
    const ReceiptResult result = evaluate(argv[1], notifier, marks);
    std::printf("%s\t%zu messages\n", formatNumber(result.sum, marks).c_str(), notifier.count);
    return result.status == ReceiptStatus::Complete ? 0 : 1;
}
