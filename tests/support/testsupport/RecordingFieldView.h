#pragma once

// A FieldView that keeps every text the model shows, in order, so a test can
// compare the whole sequence of writes at once.

#include "calculator/CalculatorModel.h"

#include <ostream>
#include <string>
#include <vector>

namespace velmarok::test {

struct Shown {
    FieldId field;
    std::string text;

    bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "Text" << static_cast<int>(shown.field) + 1 << " \"" << shown.text << '"';
}

class RecordingFieldView : public FieldView {
public:
    void showFieldText(FieldId field, const std::string& text) override {
        shown.push_back({field, text});
    }

    std::vector<Shown> shown;
};

} // namespace velmarok::test
