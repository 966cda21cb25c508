// Writes a generated receipt: generate_receipt KIND MEGABYTES FILE, with KIND
// "realistic", "varied", "dense" or "long-text".

#include "ReceiptGenerator.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    using namespace velmarok::bench;
    ReceiptKind kind{};
    std::size_t megabytes = 0;
    const std::string_view size = argc == 4 ? argv[2] : "";
    if (argc != 4 || !parseReceiptKind(argv[1], kind) ||
        std::from_chars(size.data(), size.data() + size.size(), megabytes).ec != std::errc{}) {
        std::fputs("usage: generate_receipt realistic|varied|dense|long-text MEGABYTES FILE\n",
                   stderr);
        return 2;
    }
    writeReceipt(argv[3], kind, megabytes * 1'000'000);
    return 0;
}
