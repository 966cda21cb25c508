#include "numbertext/NumberText.h"

#include <cmath>

namespace velmarok {
namespace {

Number<double> finiteOrOverflow(double result) {
    if (!std::isfinite(result)) {
        return std::unexpected(NumberError::Overflow);
    }
    return result;
}

} // namespace

Number<double> checkedAdd(double a, double b) {
    return finiteOrOverflow(a + b);
}
Number<double> checkedSubtract(double a, double b) {
    return finiteOrOverflow(a - b);
}
Number<double> checkedMultiply(double a, double b) {
    return finiteOrOverflow(a * b);
}

} // namespace velmarok
