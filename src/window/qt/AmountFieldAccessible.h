#pragma once

// What a screen reader is told of an AmountField: its caption, its text and
// its caret and selection, as Qt tells of any line edit, except that the text
// is one run of attributes from its first character to its last. Qt's own
// line edit reports an empty run at every offset, and a screen reader that
// joins those runs to find the text's language stops one character short:
// 36,51 was spoken as 36,5.

#include <QAccessibleInterface>
#include <QObject>
#include <QString>

namespace velmarok {

// For QAccessible::installFactory: the interface of an AmountField, nullptr
// for any other object.
QAccessibleInterface* amountFieldAccessible(const QString& className, QObject* object);

} // namespace velmarok
