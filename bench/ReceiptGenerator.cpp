#include "ReceiptGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace velmarok::bench {

namespace {

constexpr std::string_view LINE_END = "\r\n";

constexpr std::array<std::string_view, 16> ARTICLES = {
    "Kabel",          "Ledlamp E27",    "Schroeven M4x20", "Verfroller 20cm",
    "Stekker",        "Kitpistool",     "Plamuurmes",      "Houtlijm 250 ml",
    "Tegellijm 5 kg", "Afplaktape",     "Boormachine",     "Waterpomptang",
    "Bouwlamp",       "Spijkers 40 mm", "Kwast 3 cm",      "Verlengsnoer 10 m",
};

constexpr std::array<std::string_view, 12> WORDS = {
    "levering", "binnen",  "garantie", "artikelen", "retour", "voorwaarden",
    "kassabon", "bewaren", "ruilen",   "zonder",    "de",     "van",
};

// Cents as a Dutch amount: 123456 becomes 1.234,56, -250 becomes -2,50.
std::string dutchAmount(std::int64_t cents) {
    if (cents < 0) {
        return "-" + dutchAmount(-cents);
    }
    std::string whole = std::to_string(cents / 100);
    for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) {
        whole.insert(static_cast<std::size_t>(at), 1, '.');
    }
    const std::int64_t fraction = cents % 100;
    return whole + (fraction < 10 ? ",0" : ",") + std::to_string(fraction);
}

class Writer {
public:
    explicit Writer(const std::filesystem::path& file) : out_(file, std::ios::binary) {
        if (!out_) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }

    void line(std::string_view text) {
        out_ << text << LINE_END;
        written_ += text.size() + LINE_END.size();
    }

    std::size_t written() const { return written_; }

private:
    std::ofstream out_;
    std::size_t written_ = 0;
};

class RealisticReceipts {
public:
    RealisticReceipts(Writer& writer, bool varied) : writer_(writer), varied_(varied) {}

    void writeOne() {
        writer_.line("Bouwmarkt De Hamer B.V.");
        writer_.line("Industrieweg 12, 3542 AB Utrecht");
        writer_.line("Datum 12-03-2024  Tijd 14:32  Kassa " + std::to_string(pick(1, 6)));
        writer_.line("----------------------------------------");
        std::int64_t total = 0;
        const int items = pick(5, 30);
        for (int i = 0; i < items; ++i) {
            total += writeItem();
        }
        writer_.line("----------------------------------------");
        writer_.line("Subtotaal " + dutchAmount(total));
        writer_.line("BTW 16% " + dutchAmount(total * 16 / 100));
        writer_.line("Totaal " + dutchAmount(total));
        writer_.line("Betaald pin " + dutchAmount(total));
        writer_.line("Bedankt voor uw aankoop!");
        writer_.line("");
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // One item line; gives the cents added to the receipt's own total.
    std::int64_t writeItem() { return varied_ ? writeVariedItem() : writePlainItem(); }

    // The random draws in the order that the generator has always made them,
    // so that these receipts stay byte for byte what they were.
    std::int64_t writePlainItem() {
        const int quantity = pick(1, 100) <= 80 ? pick(1, 3) : pick(4, 48);
        const std::int64_t unitCents = pick(1, 100) <= 95 ? pick(5, 9'999) : pick(10'000, 250'000);
        const std::string_view name = article();
        const std::string start = lineStart();
        const int oddity = pick(1, 1000);
        if (oddity == 1) {
            writeWithoutPrice(start, quantity, name);
            return 0;
        }
        // A doubtful line: the amount is off by ten cents.
        return writePriced(start, quantity, name, unitCents, oddity <= 3 ? 10 : 0);
    }

    // Half of the amounts from 1.000,00 up, so written with a grouping mark;
    // one line in twenty a return, one in fifty without a price.
    std::int64_t writeVariedItem() {
        int quantity = pick(1, 100) <= 80 ? pick(1, 3) : pick(4, 48);
        const std::int64_t unitCents =
            pick(0, 1) == 0 ? pick(5, 99'999) : pick(100'000, 500'000) / std::max(1, quantity / 4);
        const std::string_view name = article();
        const std::string start = lineStart();
        const int oddity = pick(1, 100);
        if (oddity <= 2) {
            writeWithoutPrice(start, quantity, name);
            return 0;
        }
        if (oddity <= 7) {
            quantity = -pick(1, 3);
        }
        return writePriced(start, quantity, name, unitCents, oddity == 8 ? 10 : 0);
    }

    std::int64_t writePriced(const std::string& start, int quantity, std::string_view name,
                             std::int64_t unitCents, std::int64_t offCents) {
        const std::int64_t amountCents = quantity * unitCents + offCents;
        writer_.line(start + std::to_string(quantity) + " " + std::string(name) + " " +
                     dutchAmount(unitCents) + " " + dutchAmount(amountCents));
        return amountCents;
    }

    void writeWithoutPrice(const std::string& start, int quantity, std::string_view name) {
        writer_.line(start + std::to_string(quantity) + " " + std::string(name));
    }

    std::string lineStart() { return pick(0, 3) == 0 ? "> " : " "; }
    std::string_view article() { return ARTICLES[static_cast<std::size_t>(pick(0, 15))]; }

    Writer& writer_;
    bool varied_;
    std::mt19937 random_{20240312};
};

// Short receipts of a till that prints little besides its item lines: one
// header, twelve to twenty-four item lines, one total. Drawn from a random
// stream of their own, so that the other kinds stay as they were.
class DenseReceipts {
public:
    explicit DenseReceipts(Writer& writer) : writer_(writer) {}

    void writeOne() {
        writer_.line("Bon " + std::to_string(++receipts_) + " kassa " + std::to_string(pick(1, 9)));
        std::int64_t total = 0;
        const int items = pick(12, 24);
        for (int i = 0; i < items; ++i) {
            total += writeItem();
        }
        writer_.line("Totaal " + dutchAmount(total));
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::int64_t writeItem() {
        int quantity = pick(1, 100) <= 70 ? 1 : pick(2, 120);
        // From 0,01 to about 30.000,00, evenly over the orders of magnitude.
        const double magnitude = std::uniform_real_distribution<double>(0.0, 6.5)(random_);
        const auto unitCents = static_cast<std::int64_t>(std::pow(10.0, magnitude));
        std::string start = pick(0, 2) == 0 ? "> " : " ";
        std::string name(ARTICLES[static_cast<std::size_t>(pick(0, 15))]);
        if (pick(1, 4) == 1) {
            name += " " + std::string(WORDS[static_cast<std::size_t>(pick(0, 11))]);
        }
        const int oddity = pick(1, 200);
        if (oddity <= 2) {
            writer_.line(start + std::to_string(quantity) + " " + name);
            return 0;
        }
        if (oddity <= 8) {
            quantity = -quantity;
        }
        const std::int64_t amountCents = quantity * unitCents + (oddity == 9 ? 1 : 0);
        writer_.line(start + std::to_string(quantity) + " " + name + " " + dutchAmount(unitCents) +
                     " " + dutchAmount(amountCents));
        return amountCents;
    }

    Writer& writer_;
    std::mt19937 random_{20241222};
    int receipts_ = 0;
};

void writeLongTextLine(Writer& writer, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> word(0, WORDS.size() - 1);
    const std::size_t length = std::uniform_int_distribution<std::size_t>(1'000, 8'000)(random);
    // A leading space makes token 1 a word, so the line is looked at more
    // closely before it is skipped.
    std::string text = random() % 2 == 0 ? " Let op:" : "Let op:";
    while (text.size() < length) {
        text += ' ';
        text += WORDS[word(random)];
    }
    writer.line(text);
}

} // namespace

bool parseReceiptKind(std::string_view name, ReceiptKind& kind) {
    if (name == "realistic") {
        kind = ReceiptKind::Realistic;
        return true;
    }
    if (name == "varied") {
        kind = ReceiptKind::Varied;
        return true;
    }
    if (name == "dense") {
        kind = ReceiptKind::Dense;
        return true;
    }
    if (name == "long-text") {
        kind = ReceiptKind::LongText;
        return true;
    }
    return false;
}

void writeReceipt(const std::filesystem::path& file, ReceiptKind kind, std::size_t size) {
    Writer writer(file);
    RealisticReceipts receipts(writer, kind == ReceiptKind::Varied);
    DenseReceipts dense(writer);
    std::mt19937 random(20240313);
    while (writer.written() < size) {
        if (kind == ReceiptKind::LongText) {
            writeLongTextLine(writer, random);
        } else if (kind == ReceiptKind::Dense) {
            dense.writeOne();
        } else {
            receipts.writeOne();
        }
    }
}

} // namespace velmarok::bench
