#pragma once

// The receipt reader's encodings now live in the text library at the bottom;
// this header stays for the code that includes it by its earlier name.

#include "text/Utf8.h"
