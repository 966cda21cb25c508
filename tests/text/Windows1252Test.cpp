#include "text/Windows1252.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace velmarok {
namespace {

using test::NamedRow;

struct CodePageRow : NamedRow {
    unsigned char byte;
    char32_t character;
};

class CodePage : public testing::TestWithParam<CodePageRow> {};

TEST_P(CodePage, ReadsBothWays) {
    const CodePageRow& row = GetParam();
    EXPECT_EQ(windows1252Character(row.byte), row.character);
    EXPECT_EQ(windows1252Byte(row.character), static_cast<char>(row.byte));
}

// The five undefined bytes are the C1 controls of their number, as Windows
// shows them; the receipt's marks find them under the same characters.
INSTANTIATE_TEST_SUITE_P(Bytes, CodePage,
                         testing::Values(CodePageRow{{"Ascii"}, 'A', U'A'},
                                         CodePageRow{{"EuroSign"}, 0x80, U'\u20AC'},
                                         CodePageRow{{"Ellipsis"}, 0x85, U'\u2026'},
                                         CodePageRow{{"RightQuotationMark"}, 0x92, U'\u2019'},
                                         CodePageRow{{"LastRemapped"}, 0x9F, U'\u0178'},
                                         CodePageRow{{"Undefined81"}, 0x81, 0x81},
                                         CodePageRow{{"Undefined8D"}, 0x8D, 0x8D},
                                         CodePageRow{{"Undefined8F"}, 0x8F, 0x8F},
                                         CodePageRow{{"Undefined90"}, 0x90, 0x90},
                                         CodePageRow{{"Undefined9D"}, 0x9D, 0x9D},
                                         CodePageRow{{"NoBreakSpace"}, 0xA0, U'\u00A0'},
                                         CodePageRow{{"Accent"}, 0xE9, U'\u00E9'},
                                         CodePageRow{{"LastByte"}, 0xFF, U'\u00FF'}),
                         test::rowName);

TEST(CodePage, GivesEveryByteItsCharacterBack) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(windows1252Byte(windows1252Character(static_cast<unsigned char>(byte))),
                  static_cast<char>(byte))
            << byte;
    }
}

// Among them the Latin-1 controls that a remapped byte took the place of.
TEST(CodePage, HasNoByteForOtherCharacters) {
    for (const char32_t character :
         {char32_t{0x80}, char32_t{0x85}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x202F},
          char32_t{0xFFFD}, char32_t{0x1F50C}}) {
        EXPECT_EQ(windows1252Byte(character), std::nullopt)
            << static_cast<std::uint32_t>(character);
    }
}

TEST(CodePage, TextBecomesUtf8) {
    EXPECT_EQ(fromWindows1252("caf\xE9 \x80\x81\x9F"), "caf\u00E9 \u20AC\u0081\u0178");
}

} // namespace
} // namespace velmarok
