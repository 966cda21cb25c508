#pragma once

// The byte lanes now live in the text library at the bottom, below the
// number reader; this header stays for the code that includes it by its
// earlier name.

#include "text/ByteLanes.h"
