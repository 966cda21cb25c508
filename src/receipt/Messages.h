#pragma once

// Every text that the program shows, worded here and nowhere else: one
// function per message, which gives its text with the bytes that it quotes
// from a receipt or names of a file told apart (receipt/Message.h). Numbers
// are written under the marks that the receipt is read with.

#include "numbertext/NumberText.h"
#include "receipt/ItemTokens.h"
#include "receipt/Message.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmarok::messages {

// An item line whose line amount is not quantity times unit price: the
// product, or where it lies beyond the double range the two factors.
Message priceMismatch(double quantity, double unitPrice, double lineAmount,
                      const LocaleMarks& marks);

// An item line whose unit price or line amount is not a number; the article
// is token 2 as it was kept.
Message missingPrice(const KeptToken& article);

// An item line that is not counted because a number token is longer than
// the keptTokenLength bytes that are kept of it.
Message quantityTooLong(std::size_t keptTokenLength, const LocaleMarks& marks);
Message priceTooLong(const KeptToken& article, std::size_t keptTokenLength,
                     const LocaleMarks& marks);

// Item lines after the last CR LF that were not counted; lineEnds is the
// count of CR LF line ends before them.
Message lostItemLines(std::uint64_t lost, std::uint64_t lineEnds, const LocaleMarks& marks);

// An item line not counted because it is the last line and no line end
// closes it, while no LF stands after the last CR LF either.
Message unfinishedLastLine();

Message unreadableReceipt(std::string_view path);
// The same where path does not exist but its folder holds a file whose name
// is BON.TXT in other letters (on a file system that tells them apart).
Message unreadableReceipt(std::string_view path, std::string_view nameInOtherLetters);

// A receipt saved in UTF-32, which is not read.
Message utf32Receipt();

Message totalTooLarge();

// The user stopped the reading; lineEnds is the count of line ends read.
Message readingStopped(std::uint64_t lineEnds, const LocaleMarks& marks);

} // namespace velmarok::messages
