#include "window/form1/MessageText.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace velmarok::form1 {
namespace {

using test::NamedRow;

struct DecodingRow : NamedRow {
    std::string bytes;
    std::string shown;
};

class ShownMessage : public testing::TestWithParam<DecodingRow> {};

TEST_P(ShownMessage, IsUtf8OrElseWindows1252) {
    EXPECT_EQ(shownMessage(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShownMessage,
    testing::Values(
        DecodingRow{{"Empty"}, "", ""},
        DecodingRow{{"ASCII"}, "Fout berekening! 3 <> 3,1", "Fout berekening! 3 <> 3,1"},
        DecodingRow{{"Utf8Accent"}, "caf\xC3\xA9", "caf\u00E9"},
        DecodingRow{{"Utf8NarrowNoBreakSpace"},
                    "1\xE2\x80\xAF"
                    "000",
                    "1\u202F000"},
        DecodingRow{{"Utf8FourBytes"}, "\xF0\x9F\x94\x8C", "\U0001F50C"},
        DecodingRow{{"Utf8ByteOrderMarkKept"}, "\xEF\xBB\xBFx", "\uFEFFx"},
        DecodingRow{{"Windows1252Accent"}, "caf\xE9", "caf\u00E9"},
        DecodingRow{{"Windows1252EuroSign"}, "\x80", "\u20AC"},
        DecodingRow{{"Windows1252QuotesAndDashes"},
                    "\x93"
                    "a\x94 \x96 \x97 \x85",
                    "\u201Ca\u201D \u2013 \u2014 \u2026"},
        DecodingRow{{"Windows1252UndefinedCodes"},
                    "\x81\x8D\x8F\x90\x9D",
                    "\u0081\u008D\u008F\u0090\u009D"},
        DecodingRow{{"Windows1252UpperHalf"}, "\xA0\xFF\x9F", "\u00A0\u00FF\u0178"},
        DecodingRow{{"OneInvalidByteMakesItAllWindows1252"},
                    "caf\xC3\xA9 caf\xE9",
                    "caf\u00C3\u00A9 caf\u00E9"},
        DecodingRow{{"TruncatedUtf8Sequence"}, "a\xE2\x82", "a\u00E2\u201A"},
        DecodingRow{{"OverlongUtf8"}, "\xC0\xAF", "\u00C0\u00AF"},
        DecodingRow{{"Utf8Surrogate"}, "\xED\xA0\x80", "\u00ED\u00A0\u20AC"},
        DecodingRow{{"BeyondU10FFFF"}, "\xF4\x90\x80\x80", "\u00F4\u0090\u20AC\u20AC"},
        DecodingRow{{"NulShownAsItsPicture"}, std::string("a\0b", 3), "a\u2400b"},
        DecodingRow{{"ControlsShownAsTheirPictures"}, "\x01\x1B\x1F\x7F", "\u2401\u241B\u241F\x7F"},
        DecodingRow{{"TabAndLineBreaksKept"}, "a\tb\r\nc", "a\tb\r\nc"},
        DecodingRow{{"NulInWindows1252"}, std::string("caf\xE9\0", 5), "caf\u00E9\u2400"}),
    test::rowName);

// A message comes with its parts told apart: the path of an unreadable
// receipt is the file system's bytes, which show as replacement marks where
// they are no UTF-8, while a receipt's bytes keep their Windows-1252 letters,
// even where the two are the same bytes.
struct PartsRow : NamedRow {
    Message message;
    std::string shown;
};

class ShownParts : public testing::TestWithParam<PartsRow> {};

TEST_P(ShownParts, ShowEachPartByItsKind) {
    EXPECT_EQ(shownMessage(GetParam().message), GetParam().shown);
}

// A message that quotes one part, between two stretches of wording.
Message quoting(std::string_view before, MessagePart quoted, std::string_view after = "") {
    return Message(wording(before), quoted, wording(after));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShownParts,
    testing::Values(
        PartsRow{
            {"InvalidBytesInThePath"},
            quoting("Kan BON.TXT niet lezen: ", quotedFileName("/tmp/bad\xE9\xFFname/BON.TXT")),
            "Kan BON.TXT niet lezen: /tmp/bad\uFFFD\uFFFDname/BON.TXT"},
        // One mark for the start of a sequence that was cut short.
        PartsRow{{"CutSequenceInThePath"},
                 quoting("Kan BON.TXT niet lezen: ", quotedFileName("/a\xE2\x82/BON.TXT")),
                 "Kan BON.TXT niet lezen: /a\uFFFD/BON.TXT"},
        PartsRow{{"Utf8Path"},
                 quoting("Kan BON.TXT niet lezen: ", quotedFileName("/tmp/caf\xC3\xA9/BON.TXT")),
                 "Kan BON.TXT niet lezen: /tmp/caf\u00E9/BON.TXT"},
        PartsRow{{"Windows1252Article"},
                 quoting("Error, geen productprijs: ", quotedReceipt("caf\xE9")),
                 "Error, geen productprijs: caf\u00E9"},
        PartsRow{{"Utf8Article"},
                 quoting("Error, geen productprijs: ", quotedReceipt("caf\xC3\xA9")),
                 "Error, geen productprijs: caf\u00E9"},
        // An article that spells the receipt's own path is the
        // receipt's text, not a file name.
        PartsRow{{"ArticleThatSpellsThePath"},
                 quoting("Error, geen productprijs: ", quotedReceipt("/tmp/bad\xE9/BON.TXT")),
                 "Error, geen productprijs: /tmp/bad\u00E9/BON.TXT"},
        // The same bytes twice, each shown by what it is, however
        // often either occurs.
        PartsRow{{"SameBytesAsArticleAndAsPath"},
                 Message(wording("x "), quotedReceipt("caf\xE9"), wording(" "),
                         quotedFileName("caf\xE9"), wording(" "), quotedReceipt("caf\xE9")),
                 "x caf\u00E9 caf\uFFFD caf\u00E9"},
        // The wording around an 8-bit article stays UTF-8.
        PartsRow{{"Utf8WordingAroundAWindows1252Article"},
                 quoting("\u2192 ", quotedReceipt("caf\xE9"), " \u202F1"),
                 "\u2192 caf\u00E9 \u202F1"},
        PartsRow{{"Empty"}, Message(), ""}),
    test::rowName);

// A huge message shows its start, cut before a character, not inside one,
// and read as the whole message would be.
struct CutRow : NamedRow {
    std::string bytes;
    std::string shown;
};

class HugeMessage : public testing::TestWithParam<CutRow> {};

TEST_P(HugeMessage, ShowsItsStart) {
    // Compared without printing 64 KiB when they differ.
    const std::string shown = shownMessage(GetParam().bytes);
    EXPECT_EQ(shown.size(), GetParam().shown.size());
    EXPECT_TRUE(shown == GetParam().shown);
}

const std::string ELLIPSIS_TEXT(ELLIPSIS);

INSTANTIATE_TEST_SUITE_P(
    Messages, HugeMessage,
    testing::Values(
        CutRow{{"ExactlyTheBound"},
               std::string(MAX_SHOWN_BYTES, 'a'),
               std::string(MAX_SHOWN_BYTES, 'a')},
        CutRow{{"OneByteMore"},
               std::string(MAX_SHOWN_BYTES + 1, 'a'),
               std::string(MAX_SHOWN_BYTES, 'a') + ELLIPSIS_TEXT},
        CutRow{{"Utf8CharacterAcrossTheBound"},
               std::string(MAX_SHOWN_BYTES - 1, 'a') + "\xC3\xA9" + std::string(10, 'b'),
               std::string(MAX_SHOWN_BYTES - 1, 'a') + ELLIPSIS_TEXT},
        CutRow{{"Windows1252ByteAfterTheBound"},
               std::string(MAX_SHOWN_BYTES - 1, 'a') + "\xC3\xA9" + std::string(10, 'b') + "\xE9",
               std::string(MAX_SHOWN_BYTES - 1, 'a') + "\u00C3" + ELLIPSIS_TEXT}),
    test::rowName);

// A message of parts is cut where its first MAX_SHOWN_BYTES end, in the part
// that holds that byte and by that part's own encoding.
class HugeMessageOfParts : public testing::TestWithParam<PartsRow> {};

TEST_P(HugeMessageOfParts, ShowsItsStart) {
    const std::string shown = shownMessage(GetParam().message);
    EXPECT_EQ(shown.size(), GetParam().shown.size());
    EXPECT_TRUE(shown == GetParam().shown);
}

const std::string PREFIX = "Error, geen productprijs: ";

INSTANTIATE_TEST_SUITE_P(
    Messages, HugeMessageOfParts,
    testing::Values(
        PartsRow{{"ExactlyTheBound"},
                 quoting(PREFIX, quotedReceipt(std::string(MAX_SHOWN_BYTES - PREFIX.size(), 'W'))),
                 PREFIX + std::string(MAX_SHOWN_BYTES - PREFIX.size(), 'W')},
        PartsRow{{"Windows1252ArticleAcrossTheBound"},
                 quoting(PREFIX, quotedReceipt(std::string(MAX_SHOWN_BYTES, 'W') + "\xE9")),
                 PREFIX + std::string(MAX_SHOWN_BYTES - PREFIX.size(), 'W') + ELLIPSIS_TEXT},
        PartsRow{
            {"Utf8ArticleCharacterAcrossTheBound"},
            quoting(PREFIX, quotedReceipt(std::string(MAX_SHOWN_BYTES - PREFIX.size() - 1, 'W') +
                                          "\xC3\xA9")),
            PREFIX + std::string(MAX_SHOWN_BYTES - PREFIX.size() - 1, 'W') + ELLIPSIS_TEXT},
        PartsRow{{"BoundBetweenParts"},
                 quoting(std::string(MAX_SHOWN_BYTES, 'a'), quotedReceipt("caf\xE9")),
                 std::string(MAX_SHOWN_BYTES, 'a') + ELLIPSIS_TEXT},
        // Cut before the character that the bound breaks, with a mark for
        // the byte that is no UTF-8.
        PartsRow{{"PathAcrossTheBound"},
                 quoting(std::string(MAX_SHOWN_BYTES - 6, 'a'), quotedFileName("/\xFF"
                                                                               "caf\xC3\xA9")),
                 std::string(MAX_SHOWN_BYTES - 6, 'a') + "/\uFFFDcaf" + ELLIPSIS_TEXT}),
    test::rowName);

// A platform whose 8-bit texts are in another code page decodes them itself.
TEST(ShownMessage, TakesThePlatformsCodePage) {
    const EightBitDecoder shouting = [](std::string_view text) {
        return std::string(text.size(), 'X');
    };
    EXPECT_EQ(shownMessage("caf\xE9", shouting), "XXXX");
    EXPECT_EQ(shownMessage("caf\xC3\xA9", shouting), "caf\u00E9");
    EXPECT_EQ(shownMessage(Message(wording("\u00E9 "), quotedReceipt("caf\xE9")), shouting),
              "\u00E9 XXXX");
}

} // namespace
} // namespace velmarok::form1
