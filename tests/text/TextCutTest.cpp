#include "text/TextCut.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace velmarok {
namespace {

using test::NamedRow;

// A text cut after its last byte, and how it is shown.
struct CutRow : NamedRow {
    std::string cut;
    std::string kept;
    std::string shown;
};

class CutText : public testing::TestWithParam<CutRow> {};

TEST_P(CutText, EndsOnACharacterAndCloses) {
    const CutRow& row = GetParam();
    EXPECT_EQ(withoutBrokenCharacter(row.cut), row.kept);
    EXPECT_EQ(closedCut(row.cut), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CutText,
    testing::Values(
        CutRow{{"Empty"}, "", "", "\u2026"}, CutRow{{"Ascii"}, "Kabel", "Kabel", "Kabel\u2026"},
        CutRow{{"WholeTwoBytes"}, "Caf\xC3\xA9", "Caf\xC3\xA9", "Caf\u00E9\u2026"},
        CutRow{{"BrokenTwoBytes"}, "Caf\xC3", "Caf", "Caf\u2026"},
        CutRow{{"BrokenThreeBytes"}, "1\xE2\x82", "1", "1\u2026"},
        CutRow{{"WholeFourBytes"}, "x\xF0\x9F\x94\x8C", "x\xF0\x9F\x94\x8C", "x\U0001F50C\u2026"},
        CutRow{{"BrokenFourBytes"}, "x\xF0\x9F\x94", "x", "x\u2026"},
        CutRow{{"Windows1252Text"}, "Caf\xE9 kop", "Caf\xE9 kop", "Caf\xE9 kop\x85"},
        // It reads as the start of a UTF-8 character, the most
        // that another encoding loses.
        CutRow{{"Windows1252LetterAtTheCut"}, "Caf\xE9", "Caf", "Caf\u2026"},
        CutRow{{"Windows1252ContinuationsOnly"},
               "\x85\x85\x85\x85",
               "\x85\x85\x85\x85",
               "\x85\x85\x85\x85\x85"}),
    test::rowName);

} // namespace
} // namespace velmarok
