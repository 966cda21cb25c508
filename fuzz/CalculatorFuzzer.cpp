// Drives CalculatorModel with a script of edits and evaluations and holds it
// against ReferenceCalculator, with a view that echoes every write back as the
// window's controls do, and a second model without a view in step.
//
// The first byte picks the locale marks; then every line is one step:
//   "3" + text     editField(Text3, text), for "1" to "7"
//   "F" + number   startEvaluation and finishEvaluation(number), read under the marks
//   "f" + number   finishEvaluation(number) alone
// A line that starts with any other byte is a step the fuzzer makes up: an
// edit whose bytes become a number-like text, or an evaluation whose total is
// the line's first eight bytes as a double.

#include "FuzzSupport.h"
#include "ReferenceCalculator.h"
#include "calculator/CalculatorModel.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmarok;
using namespace velmarok::fuzz;

constexpr std::size_t FIELD_COUNT = 7;
// The most writes one step makes: the four closing steps' own.
constexpr std::size_t MOST_WRITES = 4;

CalculatorState stateOf(const CalculatorModel& model) {
    CalculatorState state;
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        state.texts[i] = model.fieldText(static_cast<FieldId>(i));
    }
    state.x = model.x();
    state.y = model.y();
    state.z = model.z();
    return state;
}

std::string describe(const CalculatorState& state) {
    std::string text;
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        text += " Text" + std::to_string(i + 1) + "=" + printable(state.texts[i]);
    }
    return text + " x=" + roundTripText(state.x) + " y=" + roundTripText(state.y) +
           " z=" + roundTripText(state.z);
}

std::string describe(const std::vector<FieldWrite>& writes) {
    std::string text;
    for (const auto& write : writes) {
        text += " Text" + std::to_string(static_cast<int>(write.field) + 1) + "=" +
                printable(write.text);
    }
    return text.empty() ? " none" : text;
}

// Records what the window would show, and reports each write back through
// editField at once, as a control's change notification does.
class EchoingView : public FieldView {
public:
    explicit EchoingView(const LocaleMarks& marks) : marks_(marks) {}

    void attach(CalculatorModel& model) { model_ = &model; }

    void showFieldText(FieldId field, const std::string& text) override {
        const auto context = [&] {
            return "Text" + std::to_string(static_cast<int>(field) + 1) + "=" + printable(text) +
                   " after" + describe(writes);
        };
        require(depth_ == 0, "showFieldText is never entered from within itself", context);
        require(isNumber(text, marks_), "every text the model writes is a number", context);
        require(model_->fieldText(field) == text, "a text is stored before it is shown", context);
        writes.push_back({field, text});
        require(writes.size() <= MOST_WRITES, "one step makes at most four writes", context);
        shown[static_cast<std::size_t>(field)] = text;

        ++depth_;
        const CalculatorState before = stateOf(*model_);
        const std::size_t writesBefore = writes.size();
        model_->editField(field, text);
        require(stateOf(*model_) == before && writes.size() == writesBefore,
                "the echo of a write changes nothing", context);
        --depth_;
    }

    std::array<std::string, FIELD_COUNT> shown;
    std::vector<FieldWrite> writes;

private:
    const LocaleMarks& marks_;
    CalculatorModel* model_ = nullptr;
    int depth_ = 0;
};

// Digits, signs, exponents, blanks and marks, each byte picking one.
std::string numberLike(std::string_view bytes, const LocaleMarks& marks) {
    const std::array<std::string_view, 20> pieces = {
        "0",           "1", "2", "3", "4", "5", "6", "7", "8", "9", marks.decimal, marks.grouping,
        marks.decimal, ",", ".", "-", "+", "E", " ", "00"};
    std::string text;
    for (const char byte : bytes) {
        text += pieces[static_cast<unsigned char>(byte) % pieces.size()];
    }
    return text;
}

std::optional<double> totalFrom(std::string_view bytes, bool raw, const LocaleMarks& marks) {
    if (raw && bytes.size() >= sizeof(double)) {
        double total = 0;
        std::memcpy(&total, bytes.data(), sizeof total);
        return std::isfinite(total) ? std::optional(total) : std::nullopt;
    }
    const auto total = toDouble(raw ? numberLike(bytes, marks) : std::string(bytes), marks);
    return total ? std::optional(*total) : std::nullopt;
}

class Session {
public:
    explicit Session(const LocaleMarks& marks)
        : marks_(marks), view_(marks), model_(marks, &view_), unseen_(marks), reference_(marks) {
        view_.attach(model_);
    }

    void step(std::string_view line) {
        const auto op = static_cast<unsigned char>(line[0]);
        const std::string_view argument = line.substr(1);
        if (op >= '1' && op <= '7') {
            edit(static_cast<FieldId>(op - '1'), std::string(argument));
        } else if (op == 'F' || op == 'f') {
            evaluate(totalFrom(argument, false, marks_), op == 'F');
        } else if (op % 9 < FIELD_COUNT) {
            edit(static_cast<FieldId>(op % 9), numberLike(argument, marks_));
        } else {
            evaluate(totalFrom(argument, true, marks_), op % 9 == 7);
        }
    }

private:
    void edit(FieldId field, const std::string& text) {
        view_.writes.clear();
        view_.shown[static_cast<std::size_t>(field)] = text;
        model_.editField(field, text);
        unseen_.editField(field, text);
        compare(reference_.edit(field, text), [&] {
            return "editField(Text" + std::to_string(static_cast<int>(field) + 1) + ", " +
                   printable(text) + ")";
        });
    }

    void evaluate(std::optional<double> total, bool withStart) {
        if (!total) {
            return;
        }
        view_.writes.clear();
        bool determined = true;
        if (withStart) {
            model_.startEvaluation();
            unseen_.startEvaluation();
            determined = reference_.start();
        }
        model_.finishEvaluation(*total);
        unseen_.finishEvaluation(*total);
        determined = reference_.finish(*total) && determined;
        compare(determined, [&] {
            return std::string(withStart ? "start and " : "") + "finishEvaluation(" +
                   roundTripText(*total) + ")";
        });
    }

    template <typename What> void compare(bool determined, const What& what) {
        const CalculatorState state = stateOf(model_);
        const auto context = [&] {
            return what() + " gave" + describe(state) + "; wrote" + describe(view_.writes);
        };
        require(std::isfinite(state.x) && std::isfinite(state.y) && std::isfinite(state.z),
                "x, y and z stay finite", context);
        require(state.texts == view_.shown, "the model's texts are those the window shows",
                context);
        require(stateOf(unseen_) == state, "a model without a view acts the same",
                [&] { return context() + "; without a view" + describe(stateOf(unseen_)); });
        if (!determined) {
            reference_.adopt(state);
            return;
        }
        require(view_.writes == reference_.writes(), "the model writes what the reference writes",
                [&] { return context() + "; expected" + describe(reference_.writes()); });
        require(state == reference_.state(), "the model ends where the reference ends",
                [&] { return context() + "; expected" + describe(reference_.state()); });
    }

    const LocaleMarks& marks_;
    EchoingView view_;
    CalculatorModel model_;
    CalculatorModel unseen_;
    ReferenceCalculator reference_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<MarkedInput> input = splitInput(data, size);
    if (!input) {
        return 0;
    }
    Session session(input->marks);
    std::string_view script = input->text;
    while (!script.empty()) {
        const auto end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        if (!line.empty()) {
            session.step(line);
        }
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    }
    return 0;
}
