#pragma once

// Writes large receipts for measuring the evaluation: a realistic mix of shop
// receipts one after another, or long lines of text that are no item lines.
// The same size and kind always give the same bytes.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace velmarok::bench {

enum class ReceiptKind {
    Realistic, // headers, item lines (some doubtful), totals, Dutch decimal commas
    Varied,    // the same, but half of the amounts grouped ("2.014,16"), returns
               // (negative quantities) and item lines without prices
    Dense,     // almost only item lines (nine in ten), amounts from cents to
               // millions, many grouped, a few returns and lines without prices
    LongText,  // lines of several kilobytes, none of them an item line
};

// The kind named "realistic", "varied", "dense" or "long-text", if it is one.
bool parseReceiptKind(std::string_view name, ReceiptKind& kind);

// Writes whole lines, CR LF ended, until at least size bytes are written.
void writeReceipt(const std::filesystem::path& file, ReceiptKind kind, std::size_t size);

} // namespace velmarok::bench
