#include "numbertext/NumberText.h"
