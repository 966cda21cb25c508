// Under every locale that the system knows, the marks that Velmarok.exe
// runs with read back what formatNumber writes: the same amounts, and texts
// that isNumber takes.

#include "numbertext/NumberText.h"
#include "window/win32/UserLocaleMarks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>
#include <windows.h>

namespace velmarok::win32 {
namespace {

// Amounts as the window writes them: totals, VATs, negatives, and the
// large and small ones that formatNumber writes with an exponent.
constexpr std::array<double, 10> AMOUNTS{0.0,  7.95, 1.27,   -9.22, 1234567.89,
                                         0.01, 16,   -0.005, 1e16,  1.5e-7};

BOOL CALLBACK collectLocale(LPWSTR name, DWORD, LPARAM locales) {
    reinterpret_cast<std::vector<std::wstring>*>(locales)->emplace_back(name);
    return TRUE;
}

std::vector<std::wstring> systemLocales() {
    std::vector<std::wstring> locales;
    EnumSystemLocalesEx(collectLocale, LOCALE_ALL, reinterpret_cast<LPARAM>(&locales), nullptr);
    return locales;
}

std::string narrow(const std::wstring& text) {
    return {text.begin(), text.end()};
}

TEST(LocaleMarks, UnderEveryLocaleAmountsReadBack) {
    const std::vector<std::wstring> locales = systemLocales();
    ASSERT_GT(locales.size(), 100u);
    for (const std::wstring& locale : locales) {
        const LocaleMarks marks = marksToRunWith(locale.c_str());
        for (const double amount : AMOUNTS) {
            const std::string text = formatNumber(amount, marks);
            const Number<double> read = toDouble(text, marks);
            EXPECT_TRUE(isNumber(text, marks) && read && *read == amount)
                << narrow(locale) << ": " << amount << " is written as \"" << text << "\"";
        }
    }
}

// The user's locale runs with its marks as the Region settings give them.
TEST(LocaleMarks, TheUsersUsableMarksAreKept) {
    const LocaleMarks user = localeMarks(LOCALE_NAME_USER_DEFAULT);
    const LocaleMarks marks = marksToRunWith(LOCALE_NAME_USER_DEFAULT);
    EXPECT_EQ(marks.decimal, user.decimal);
    EXPECT_EQ(marks.grouping, user.grouping);
}

} // namespace
} // namespace velmarok::win32
