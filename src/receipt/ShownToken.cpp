#include "receipt/ShownToken.h"

#include "text/TextCut.h"

namespace velmarok {

std::string shownInMessage(const KeptToken& token) {
    return token.cut ? closedCut(token.text) : std::string(token.text);
}

} // namespace velmarok
