// Runs whole receipt files through readLines and evaluate and holds them
// against the reference. The first byte picks the locale marks, the rest is
// BON.TXT: ", 2 Kabel 1,50 3,00\r\n" is a one-line receipt read with a decimal
// comma. The file lives in memory (memfd), reached through /proc/self/fd.
// Each file is evaluated twice: with the tokens kept as far as the window
// keeps them, and kept only a few bytes far, so that cut tokens are common.

#include "FuzzSupport.h"
#include "receipt/ReceiptEvaluator.h"
#include "receipt/ReceiptReader.h"
#include "reference/ReferenceReceipt.h"
#include "testsupport/RecordingNotifier.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace velmarok;
using namespace velmarok::fuzz;
using namespace velmarok::reference;

const std::string PRICE_PREFIX = "Fout berekening! ";
const std::string MISSING_PRICE_PREFIX = "Error, geen productprijs: ";
const std::string SUM_TOO_LARGE = "Totaalbedrag van BON.TXT te groot.";
const std::string TOO_LONG_PREFIX = "Regel niet geteld: ";
const std::string LOST_LINES_SUFFIX =
    " Sla BON.TXT op met Windows-regeleinden (CR LF) en druk opnieuw op de knop.";
const std::string UNFINISHED_LAST_LINE =
    "De laatste regel van BON.TXT is niet meegeteld, want er staat geen Enter achter. Zet een "
    "Enter aan het eind van de laatste regel, sla BON.TXT op en druk opnieuw op de knop.";
const std::string UTF32_RECEIPT = "BON.TXT is opgeslagen als UTF-32 en kan zo niet gelezen "
                                  "worden. Sla BON.TXT op als UTF-8 of ANSI en druk opnieuw op "
                                  "de knop.";

// One in-memory file for the whole run, rewritten for every input.
const std::string& receiptFile(std::string_view content) {
    static const int descriptor = memfd_create("BON.TXT", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    require(descriptor >= 0, "the harness can make its in-memory file");
    const bool written =
        ftruncate(descriptor, 0) == 0 && pwrite(descriptor, content.data(), content.size(), 0) ==
                                             static_cast<ssize_t>(content.size());
    require(written, "the harness can write its in-memory file");
    return path;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& text : texts) {
        all += "\n  " + printable(text);
    }
    return all;
}

bool mentionsNonFinite(std::string_view number) {
    std::string lower(number);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

void checkNumberInMessage(std::string_view number, const std::string& message,
                          const LocaleMarks& marks) {
    require(!mentionsNonFinite(number) && isNumber(number, marks),
            "a price message shows only finite numbers", [&] { return printable(message); });
}

// Holds for every message whatever the reference says: the numbers in a price
// message are numbers, and no message is other than the known ones.
void checkMessage(const std::string& message, const LocaleMarks& marks) {
    const auto shown = [&] {
        return printable(message);
    };
    if (message.starts_with(PRICE_PREFIX)) {
        const std::string_view rest = std::string_view(message).substr(PRICE_PREFIX.size());
        const auto against = rest.find(" <> ");
        require(against != std::string_view::npos, "a price message has \" <> \"", shown);
        std::string_view product = rest.substr(0, against);
        if (const auto times = product.find(" x "); times != std::string_view::npos) {
            checkNumberInMessage(product.substr(times + 3), message, marks);
            product = product.substr(0, times);
        }
        checkNumberInMessage(product, message, marks);
        checkNumberInMessage(rest.substr(against + 4), message, marks);
        return;
    }
    if (message.starts_with(MISSING_PRICE_PREFIX)) {
        const auto article = std::string_view(message).substr(MISSING_PRICE_PREFIX.size());
        require(article.find_first_of(" \r") == std::string_view::npos,
                "a missing-price message names one token", shown);
        return;
    }
    require(message == SUM_TOO_LARGE || message == UNFINISHED_LAST_LINE ||
                message == UTF32_RECEIPT || message.starts_with(TOO_LONG_PREFIX) ||
                message.ends_with(LOST_LINES_SUFFIX),
            "only the known messages are shown", shown);
}

void checkLines(const std::string& path, std::string_view content,
                const std::vector<std::string>& expected) {
    std::vector<std::string> lines;
    const bool read = readLines(path, [&](std::string_view line) { lines.emplace_back(line); });
    require(read == referenceReads(content), "readLines reads a regular file not in UTF-32",
            [&] { return printable(content); });
    require(lines == expected, "readLines cuts the file as the reference does", [&] {
        return printable(content) + "\n gave" + joined(lines) + "\n expected" + joined(expected);
    });
}

void checkEvaluation(const std::string& path, std::string_view content, const LocaleMarks& marks,
                     std::size_t keptLength) {
    test::RecordingNotifier log;
    ReceiptResult result;
    try {
        result = evaluate(path, log, marks, keptLength);
    } catch (...) {
        fail("evaluate never throws", printable(content));
    }
    const auto context = [&] {
        return printable(content) + "\n kept " + std::to_string(keptLength) + ", sum " +
               roundTripText(result.sum) + ", messages" + joined(log.messages);
    };
    require(std::isfinite(result.sum), "the sum is finite", context);
    for (const auto& message : log.messages) {
        checkMessage(message, marks);
    }
    const auto tooLarge = std::ranges::count(log.messages, SUM_TOO_LARGE);
    require(tooLarge == (result.status == ReceiptStatus::SumOutOfRange ? 1 : 0),
            "a sum beyond the double range is told once, and only then", context);

    const ReceiptOutcome expected = referenceReceipt(content, marks, keptLength);
    require((result.status == ReceiptStatus::Unreadable) == expected.notRead,
            "a readable file is read, and only UTF-32 is not", context);
    require(log.messages == expected.messages, "evaluate shows the messages the reference shows",
            [&] { return context() + "\n expected" + joined(expected.messages); });
    require(result.sum == expected.sum, "evaluate adds up as the reference does",
            [&] { return context() + "\n expected sum " + roundTripText(expected.sum); });
    require((result.status == ReceiptStatus::SumOutOfRange) == expected.sumOutOfRange,
            "evaluate finds the sum out of range as the reference does", context);
}

void checkFile(std::string_view content, const LocaleMarks& marks, std::size_t smallKeptLength) {
    const std::string& path = receiptFile(content);
    checkLines(path, content, referenceLines(content));
    checkEvaluation(path, content, marks, KEPT_TOKEN_LENGTH);
    checkEvaluation(path, content, marks, smallKeptLength);
}

// The content again, behind a line of filler, so that an offset where a
// buffered reader refills (a power of two from 4 KiB to 256 KiB) falls inside
// the content, at a place that the input's last byte picks.
void checkAcrossBufferEnd(std::string_view content, const LocaleMarks& marks,
                          std::size_t smallKeptLength) {
    if (content.empty()) {
        return;
    }
    const std::size_t inside = static_cast<unsigned char>(content.back()) % (content.size() + 1);
    const std::size_t bufferEnd = std::size_t{4096} << (content.size() % 7);
    if (bufferEnd < inside + 2) {
        return;
    }
    static std::string file;
    // The filler's CR starts the content's reading afresh, an LF after it dropped.
    file.assign(bufferEnd - inside - 1, 'x');
    file += '\r';
    file += content;
    checkFile(file, marks, smallKeptLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<MarkedInput> input = splitInput(data, size);
    if (!input) {
        return 0;
    }
    const auto& [marks, content] = *input;
    const std::size_t smallKeptLength = 1 + size % 6;
    checkFile(content, marks, smallKeptLength);
    checkAcrossBufferEnd(content, marks, smallKeptLength);
    return 0;
}
