#include "receipt/ReceiptEvaluator.h"
