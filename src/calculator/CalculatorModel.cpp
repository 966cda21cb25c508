#include "calculator/CalculatorModel.h"
