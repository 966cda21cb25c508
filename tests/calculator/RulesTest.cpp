#include "calculator/CalculatorModel.h"
#include "testsupport/Marks.h"
#include "testsupport/NamedRow.h"
#include "testsupport/RecordingFieldView.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velmarok {
namespace {

using enum FieldId;
using test::RecordingFieldView;
using test::Shown;

struct Edit {
    FieldId field;
    std::string text;
};

std::array<std::string, 7> allTexts(const CalculatorModel& model) {
    return {model.fieldText(Text1), model.fieldText(Text2), model.fieldText(Text3),
            model.fieldText(Text4), model.fieldText(Text5), model.fieldText(Text6),
            model.fieldText(Text7)};
}

class RulesTest : public ::testing::Test {
protected:
    std::vector<Shown> takeShown() { return std::exchange(view.shown, {}); }

    RecordingFieldView view;
    CalculatorModel model{test::DUTCH, &view};
};

struct BaseCase : test::NamedRow {
    FieldId base;
    std::string baseText;
    std::string vatText;
    double amount;
    std::string toPay;
};

class VatOnTypedBase : public RulesTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(VatOnTypedBase, WritesVatThenAmountToPayTwice) {
    const BaseCase& c = GetParam();
    const FieldId vat = c.base == Text3 ? Text4 : Text6;

    model.editField(c.base, c.baseText);

    EXPECT_EQ(takeShown(),
              (std::vector<Shown>{{vat, c.vatText}, {Text7, c.toPay}, {Text7, c.toPay}}));
    EXPECT_EQ(c.base == Text3 ? model.y() : model.z(), c.amount);
    EXPECT_EQ(model.x(), 0);
    EXPECT_EQ(c.base == Text3 ? model.z() : model.y(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VatOnTypedBase,
    ::testing::Values(
        BaseCase{"Shipping", Text3, "10", "1,6", 10 + 1.6, "11,6"},
        BaseCase{"DiscountIsSubtracted", Text5, "10", "1,6", 10 + 1.6, "-11,6"},
        BaseCase{"ThreeDecimalsTakenAsTyped", Text3, "4,999", "0,8", 4.999 + 0.8, "5,799"},
        BaseCase{"ExactHalfCentGoesToEven", Text3, "0,78125", "0,12", 0.78125 + 0.12, "0,90125"},
        BaseCase{"NegativeBase", Text3, "-5", "-0,8", -5 + -0.8, "-5,8"},
        BaseCase{"BlanksAroundBase", Text5, " 2,5 ", "0,4", 2.5 + 0.4, "-2,9"}),
    test::rowName);

// A snapshot taken by the view at each show: what the model had stored and
// computed when the text reached the window.
struct ShowMoment {
    FieldId field;
    std::string text;
    std::string stored;
    double x;
    double y;
    double z;

    bool operator==(const ShowMoment&) const = default;
};

class SnapshotView : public FieldView {
public:
    void showFieldText(FieldId field, const std::string& text) override {
        moments.push_back(
            {field, text, model->fieldText(field), model->x(), model->y(), model->z()});
    }

    const CalculatorModel* model = nullptr;
    std::vector<ShowMoment> moments;
};

struct NestedCase : test::NamedRow {
    FieldId base;
    std::vector<ShowMoment> moments;
};

class NestedOrder : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedOrder, ShowsVatBeforeTheBaseRuleSetsItsAmount) {
    SnapshotView view;
    CalculatorModel model{test::DUTCH, &view};
    view.model = &model;

    model.editField(GetParam().base, "10");

    EXPECT_EQ(view.moments, GetParam().moments);
}

INSTANTIATE_TEST_SUITE_P(Rules, NestedOrder,
                         ::testing::Values(NestedCase{"Shipping",
                                                      Text3,
                                                      {{Text4, "1,6", "1,6", 0, 0, 0},
                                                       {Text7, "11,6", "11,6", 0, 10 + 1.6, 0},
                                                       {Text7, "11,6", "11,6", 0, 10 + 1.6, 0}}},
                                           NestedCase{"Discount",
                                                      Text5,
                                                      {{Text6, "1,6", "1,6", 0, 0, 0},
                                                       {Text7, "-11,6", "-11,6", 0, 0, 10 + 1.6},
                                                       {Text7, "-11,6", "-11,6", 0, 0, 10 + 1.6}}}),
                         test::rowName);

TEST_F(RulesTest, EveryKeystrokeRunsTheRuleOfShipping) {
    struct Keystroke {
        std::string text;
        std::vector<Shown> shown;
        double y;
    };
    const std::vector<Keystroke> keystrokes{
        {"1", {{Text4, "0,16"}, {Text7, "1,16"}, {Text7, "1,16"}}, 1 + 0.16},
        {"12", {{Text4, "1,92"}, {Text7, "13,92"}, {Text7, "13,92"}}, 12 + 1.92},
        {"12,", {{Text4, "1,92"}, {Text7, "13,92"}, {Text7, "13,92"}}, 12 + 1.92},
        {"12,a", {}, 12 + 1.92},
        {"1", {{Text4, "0,16"}, {Text7, "1,16"}, {Text7, "1,16"}}, 1 + 0.16},
        {"", {}, 1 + 0.16},
    };
    for (const Keystroke& k : keystrokes) {
        SCOPED_TRACE("Text3 now \"" + k.text + "\"");
        model.editField(Text3, k.text);
        EXPECT_EQ(takeShown(), k.shown);
        EXPECT_EQ(model.y(), k.y);
    }
    EXPECT_EQ(model.fieldText(Text4), "0,16");
    EXPECT_EQ(model.fieldText(Text7), "1,16");
}

struct IdleCase : test::NamedRow {
    std::vector<Edit> before;
    Edit edit;
};

class RuleDoesNotAct : public RulesTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(RuleDoesNotAct, ChangesNothingButTheEditedText) {
    for (const Edit& e : GetParam().before) {
        model.editField(e.field, e.text);
    }
    auto expectedTexts = allTexts(model);
    const double x = model.x();
    const double y = model.y();
    const double z = model.z();
    takeShown();

    const Edit& edit = GetParam().edit;
    model.editField(edit.field, edit.text);

    expectedTexts[static_cast<std::size_t>(edit.field)] = edit.text;
    EXPECT_EQ(allTexts(model), expectedTexts);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(model.x(), x);
    EXPECT_EQ(model.y(), y);
    EXPECT_EQ(model.z(), z);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleDoesNotAct,
    ::testing::Values(
        IdleCase{"GoodsVatWithoutTotal", {}, {Text2, "20"}},
        IdleCase{"GoodsVatNoNumber", {{Text1, "100"}, {Text2, "16"}}, {Text2, "16 EUR"}},
        IdleCase{"ReceiptTotalHasNoRule", {{Text2, "5"}}, {Text1, "100"}},
        IdleCase{"ShippingEmptied", {{Text3, "10"}}, {Text3, ""}},
        IdleCase{"ShippingWithLetter", {{Text3, "10"}}, {Text3, "12a"}},
        IdleCase{"ShippingTwoSeparators", {{Text3, "10"}}, {Text3, "1,2,5"}},
        IdleCase{"ShippingVatWithoutShipping", {}, {Text4, "2"}},
        IdleCase{"ShippingVatNoNumber", {{Text3, "10"}}, {Text4, "2x"}},
        IdleCase{"DiscountBlanksOnly", {{Text5, "10"}}, {Text5, "   "}},
        IdleCase{"DiscountVatWithoutDiscount", {{Text3, "10"}}, {Text6, "2"}},
        IdleCase{"DiscountVatEmptied", {{Text5, "10"}}, {Text6, ""}},
        IdleCase{"AmountToPayHasNoRule", {{Text3, "10"}, {Text5, "1"}}, {Text7, "99"}}),
    test::rowName);

struct UsersVatCase : test::NamedRow {
    std::vector<Edit> before;
    Edit vat;
    std::vector<Shown> shown;
    double amount;
};

// x, y or z: the amount that a VAT field's rule sets.
double amountOfVat(const CalculatorModel& model, FieldId vat) {
    switch (vat) {
    case Text2:
        return model.x();
    case Text4:
        return model.y();
    default:
        return model.z();
    }
}

class UsersVatStands : public RulesTest, public ::testing::WithParamInterface<UsersVatCase> {};

TEST_P(UsersVatStands, AndSetsItsAmount) {
    const UsersVatCase& c = GetParam();
    model.finishEvaluation(123.45);
    for (const Edit& e : c.before) {
        model.editField(e.field, e.text);
    }
    takeShown();

    model.editField(c.vat.field, c.vat.text);

    EXPECT_EQ(takeShown(), c.shown);
    EXPECT_EQ(model.fieldText(c.vat.field), c.vat.text);
    EXPECT_EQ(amountOfVat(model, c.vat.field), c.amount);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UsersVatStands,
    ::testing::Values(
        UsersVatCase{"Goods", {}, {Text2, "20"}, {{Text7, "143,45"}}, 123.45 + 20},
        UsersVatCase{"Shipping", {{Text3, "10"}}, {Text4, "2"}, {{Text7, "155,2"}}, 10 + 2},
        UsersVatCase{"Discount", {{Text5, "10"}}, {Text6, "2"}, {{Text7, "131,2"}}, 10 + 2}),
    test::rowName);

TEST_F(RulesTest, UsersShippingVatStandsUntilShippingChanges) {
    model.editField(Text3, "10");
    model.editField(Text4, "2");
    takeShown();

    model.editField(Text3, "10,0");

    EXPECT_EQ(takeShown(), (std::vector<Shown>{{Text4, "1,6"}, {Text7, "11,6"}, {Text7, "11,6"}}));
    EXPECT_EQ(model.y(), 10 + 1.6);
}

// Goods and shipping are added first and the discount is taken from their sum:
// with these amounts x + (y - z) differs from (x + y) - z in its last bits.
TEST_F(RulesTest, AmountToPayAddsBeforeItSubtracts) {
    model.finishEvaluation(0);
    model.editField(Text2, "0,1");
    model.editField(Text3, "0,2");
    model.editField(Text4, "0");
    model.editField(Text5, "0,3");
    model.editField(Text6, "0");

    ASSERT_NE((0.1 + 0.2) - 0.3, 0.1 + (0.2 - 0.3));
    EXPECT_EQ(model.fieldText(Text7), formatNumber((0.1 + 0.2) - 0.3, test::DUTCH));
}

// Forwards every shown text back to the model, as the window's controls do.
class EchoingView : public RecordingFieldView {
public:
    void showFieldText(FieldId field, const std::string& text) override {
        RecordingFieldView::showFieldText(field, text);
        model->editField(field, text);
    }

    CalculatorModel* model = nullptr;
};

TEST(Echoes, AnEchoOfAWriteRunsNothing) {
    EchoingView view;
    CalculatorModel model{test::DUTCH, &view};
    view.model = &model;

    model.finishEvaluation(123.45);
    model.editField(Text3, "4,95");

    EXPECT_EQ(view.shown, (std::vector<Shown>{{Text1, "123,45"},
                                              {Text2, "19,75"},
                                              {Text7, "143,2"},
                                              {Text7, "143,2"},
                                              {Text4, "0,79"},
                                              {Text7, "148,94"},
                                              {Text7, "148,94"}}));
    EXPECT_EQ(model.y(), 4.95 + 0.79);
}

TEST_F(RulesTest, EditWithTheTextJustShownDoesNothing) {
    model.editField(Text3, "4,95");
    const double y = model.y();
    takeShown();

    for (const FieldId field : {Text4, Text7, Text3}) {
        model.editField(field, std::string(model.fieldText(field)));
    }

    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(model.y(), y);
}

TEST_F(RulesTest, EditedFieldIsNotShownBack) {
    model.editField(Text3, "10");
    model.editField(Text7, "99");

    for (const Shown& shown : view.shown) {
        EXPECT_NE(shown.field, Text3);
    }
    EXPECT_EQ(model.fieldText(Text7), "99");
}

struct OverflowCase : test::NamedRow {
    std::vector<Edit> before;
    Edit edit;
    std::vector<Shown> shown;
    double y;
    double z;
};

class RuleOverflow : public RulesTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(RuleOverflow, KeepsAmountsFiniteAndWritesOnlyNumbers) {
    const OverflowCase& c = GetParam();
    for (const Edit& e : c.before) {
        model.editField(e.field, e.text);
    }
    takeShown();

    model.editField(c.edit.field, c.edit.text);

    EXPECT_EQ(view.shown, c.shown);
    for (const Shown& shown : view.shown) {
        EXPECT_TRUE(isNumber(shown.text, test::DUTCH)) << shown.text;
    }
    EXPECT_EQ(model.y(), c.y);
    EXPECT_EQ(model.z(), c.z);
    EXPECT_TRUE(std::isfinite(model.x()) && std::isfinite(model.y()) && std::isfinite(model.z()));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleOverflow,
    ::testing::Values(OverflowCase{"ShippingPlusVat",
                                   {},
                                   {Text3, "1,7E+308"},
                                   {{Text4, "2,72E+307"}, {Text7, "0"}, {Text7, "0"}},
                                   0,
                                   0},
                      OverflowCase{"DiscountPlusVat",
                                   {},
                                   {Text5, "1,7E+308"},
                                   {{Text6, "2,72E+307"}, {Text7, "0"}, {Text7, "0"}},
                                   0,
                                   0},
                      OverflowCase{"TypedShippingVat",
                                   {{Text3, "1E+308"}},
                                   {Text4, "1,7E+308"},
                                   {{Text7, "1,16E+308"}},
                                   1e308 + 1.6e307,
                                   0},
                      OverflowCase{"AmountToPay",
                                   {{Text3, "1,29E+308"}},
                                   {Text5, "-1,29E+308"},
                                   {{Text6, "-2,064E+307"}},
                                   1.29e308 + 2.064e307,
                                   -1.29e308 + -2.064e307}),
    test::rowName);

TEST(DecimalPointLocale, ReadsAndWritesWithItsMarks) {
    struct Case {
        std::string shipping;
        std::string vat;
        std::string toPay;
    };
    const std::vector<Case> cases{
        {"10.5", "1.68", "12.18"},
        {"1,000", "160", "1160"},
        {"12,5", "20", "145"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shipping);
        RecordingFieldView view;
        CalculatorModel model{test::ENGLISH, &view};

        model.editField(Text3, c.shipping);

        EXPECT_EQ(view.shown,
                  (std::vector<Shown>{{Text4, c.vat}, {Text7, c.toPay}, {Text7, c.toPay}}));
    }
}

} // namespace
} // namespace velmarok
