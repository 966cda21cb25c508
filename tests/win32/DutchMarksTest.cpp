// A Dutch user whose Region settings make amounts unreadable: a digit
// grouping symbol equal to the decimal symbol, or no decimal symbol at all.
// The program then reads and writes with the locale's own marks, and the two
// good lines give their Dutch results.

#include "Form1Window.h"

namespace velmarok::win32::test {
namespace {

using enum form1::ControlId;

constexpr wchar_t INTERNATIONAL[] = L"Control Panel\\International";

// One value of the user's Region settings, as the Region settings write it,
// put back as it was at the end.
class RegionSetting {
public:
    RegionSetting(const wchar_t* name, const std::wstring& value) : name_(name) {
        wchar_t old[64]{};
        DWORD size = sizeof old;
        had_ = RegGetValueW(HKEY_CURRENT_USER, INTERNATIONAL, name, RRF_RT_REG_SZ, nullptr, old,
                            &size) == ERROR_SUCCESS;
        old_ = old;
        write(value);
    }
    ~RegionSetting() {
        if (had_) {
            write(old_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, INTERNATIONAL, name_);
        }
    }
    RegionSetting(const RegionSetting&) = delete;
    RegionSetting& operator=(const RegionSetting&) = delete;

private:
    void write(const std::wstring& value) const {
        RegSetKeyValueW(HKEY_CURRENT_USER, INTERNATIONAL, name_, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    const wchar_t* name_;
    bool had_ = false;
    std::wstring old_;
};

struct RegionMarks {
    const char* name;
    const wchar_t* decimal;
    const wchar_t* thousand;
};

class Form1UnusableMarks : public Form1Window, public testing::WithParamInterface<RegionMarks> {};

TEST_P(Form1UnusableMarks, GiveWayToTheLocalesOwn) {
    const RegionSetting decimal(L"sDecimal", GetParam().decimal);
    const RegionSetting thousand(L"sThousand", GetParam().thousand);
    ASSERT_TRUE(start(TWO_GOOD_LINES));
    program().press(VK_SPACE);
    EXPECT_TRUE(fieldsShow({{Text1, L"7,95"}, {Text2, L"1,27"}, {Text7, L"9,22"}}));
    EXPECT_FALSE(program().anyBox());
}

INSTANTIATE_TEST_SUITE_P(RegionSettings, Form1UnusableMarks,
                         testing::Values(RegionMarks{"ThousandEqualsDecimal", L",", L","},
                                         RegionMarks{"EmptyDecimal", L"", L"."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmarok::win32::test
