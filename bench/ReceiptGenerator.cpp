#include "ReceiptGenerator.h"

#include <array>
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

// Cents as a Dutch amount: 123456 becomes 1.234,56.
std::string dutchAmount(std::int64_t cents) {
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
    explicit RealisticReceipts(Writer& writer) : writer_(writer) {}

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
    std::int64_t writeItem() {
        const int quantity = pick(1, 100) <= 80 ? pick(1, 3) : pick(4, 48);
        const std::int64_t unitCents = pick(1, 100) <= 95 ? pick(5, 9'999) : pick(10'000, 250'000);
        std::int64_t amountCents = quantity * unitCents;
        const std::string_view article = ARTICLES[static_cast<std::size_t>(pick(0, 15))];
        const std::string_view start = pick(0, 3) == 0 ? "> " : " ";
        const int oddity = pick(1, 1000);
        if (oddity == 1) {
            writer_.line(std::string(start) + std::to_string(quantity) + " " +
                         std::string(article));
            return 0;
        }
        if (oddity <= 3) {
            amountCents += 10; // a doubtful line: the amount is off by ten cents
        }
        writer_.line(std::string(start) + std::to_string(quantity) + " " + std::string(article) +
                     " " + dutchAmount(unitCents) + " " + dutchAmount(amountCents));
        return amountCents;
    }

    Writer& writer_;
    std::mt19937 random_{20240312};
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
    if (name == "long-text") {
        kind = ReceiptKind::LongText;
        return true;
    }
    return false;
}

void writeReceipt(const std::filesystem::path& file, ReceiptKind kind, std::size_t size) {
    Writer writer(file);
    RealisticReceipts receipts(writer);
    std::mt19937 random(20240313);
    while (writer.written() < size) {
        if (kind == ReceiptKind::Realistic) {
            receipts.writeOne();
        } else {
            writeLongTextLine(writer, random);
        }
    }
}

} // namespace velmarok::bench
