#include "text/TextEncoding.h"

#include "testsupport/NamedRow.h"

#include <gtest/gtest.h>

#include <string>

namespace velmarok {
namespace {

using namespace std::string_literals;
using enum TextEncoding;

struct EncodingRow : test::NamedRow {
    std::string start;
    DetectedEncoding expected;
};

class FileStart : public testing::TestWithParam<EncodingRow> {};

TEST_P(FileStart, TellsItsEncoding) {
    EXPECT_EQ(detectEncoding(GetParam().start), GetParam().expected);
}

// What the zero bytes of an 8-bit receipt may be at most, and still it is read
// as bytes: a NUL in every fourth place.
std::string everyFourthZero() {
    std::string bytes;
    for (std::size_t at = 0; at < ENCODING_SAMPLE; at += 4) {
        bytes += "ab\0c"s;
    }
    return bytes;
}

// A UTF-16 sample whose zeros in their place are just enough, one in four
// ASCII units replaced by "€" (AC 20), and then the sample's end.
std::string utf16WithEuros() {
    std::string bytes;
    while (bytes.size() < ENCODING_SAMPLE) {
        bytes += "1\0 \0a\0\xAC\x20"s;
    }
    return bytes + std::string(ENCODING_SAMPLE, '\xAC');
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, FileStart,
    testing::Values(
        EncodingRow{{"Empty"}, "", {Bytes, 0}}, EncodingRow{{"Ascii"}, " 1 a 1 1\r\n", {Bytes, 0}},
        EncodingRow{{"Utf8Mark"}, "\xEF\xBB\xBF 1 a 1 1\r\n", {Bytes, 3}},
        EncodingRow{{"Utf8MarkAlone"}, "\xEF\xBB\xBF", {Bytes, 3}},
        EncodingRow{{"NulInAnArticle"}, " 2 c\0d 1 2\r\n"s, {Bytes, 0}},
        EncodingRow{{"NulInEveryFourthPlace"}, everyFourthZero(), {Bytes, 0}},
        EncodingRow{{"AllZero"}, std::string(64, '\0'), {Bytes, 0}},
        EncodingRow{{"OneUnitOnly"}, "1\0"s, {Bytes, 0}},
        EncodingRow{{"Utf16LeMark"}, "\xFF\xFE 1\0"s, {Utf16LittleEndian, 2}},
        EncodingRow{{"Utf16BeMark"}, "\xFE\xFF\0 "s, {Utf16BigEndian, 2}},
        EncodingRow{{"Utf16LeUnmarked"}, " \0001\0 \0a\0\r\0\n\0"s, {Utf16LittleEndian, 0}},
        EncodingRow{{"Utf16BeUnmarked"}, "\0 \0001\0 \0a\0\r\0\n"s, {Utf16BigEndian, 0}},
        EncodingRow{{"Utf16LeShortest"}, "1\0\r\0"s, {Utf16LittleEndian, 0}},
        EncodingRow{{"Utf16LeWithEuros"}, utf16WithEuros(), {Utf16LittleEndian, 0}},
        EncodingRow{{"Utf8MarkThenUtf16Mark"}, "\xEF\xBB\xBF\xFF\xFE 1\0"s, {Utf16LittleEndian, 5}},
        EncodingRow{{"Utf8MarkThenUtf16"}, "\xEF\xBB\xBF \0001\0 \0a\0"s, {Utf16LittleEndian, 3}},
        EncodingRow{{"Utf32LeMark"}, "\xFF\xFE\0\0 \0\0\0"s, {Utf32LittleEndian, 4}},
        EncodingRow{{"Utf32BeMark"}, "\0\0\xFE\xFF\0\0\0 "s, {Utf32BigEndian, 4}},
        EncodingRow{{"Utf32LeUnmarked"}, " \0\0\0001\0\0\0\r\0\0\0"s, {Utf32LittleEndian, 0}},
        EncodingRow{{"Utf32BeUnmarked"}, "\0\0\0 \0\0\0001\0\0\0\r"s, {Utf32BigEndian, 0}},
        EncodingRow{{"Utf32LeEuro"}, "\xAC\x20\0\0001\0\0\0"s, {Utf32LittleEndian, 0}},
        EncodingRow{
            {"Utf8MarkThenUtf32"}, "\xEF\xBB\xBF\xFF\xFE\0\0 \0\0\0"s, {Utf32LittleEndian, 7}}),
    test::rowName);

// Only the sample is looked at: zeros beyond it tell nothing.
TEST(FileStartSample, EndsAfterEncodingSample) {
    const std::string start =
        std::string(ENCODING_SAMPLE, 'a') + std::string(ENCODING_SAMPLE, '\0');
    EXPECT_EQ(detectEncoding(start), DetectedEncoding{});
}

} // namespace
} // namespace velmarok
