#include "receipt/ReceiptReader.h"
