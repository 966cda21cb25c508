#pragma once

// How a kept token appears in a message: whole, or when it was cut, by its
// start and an ellipsis. A message is UTF-8 unless it quotes a receipt saved
// in another encoding, which the window then shows as Windows-1252; the
// ellipsis is written in the encoding of what it follows.

#include "receipt/ItemTokens.h"

#include <string>

namespace velmarok {

std::string shownInMessage(const KeptToken& token);

} // namespace velmarok
