#pragma once

// Qt's own texts (a field's context menu: "Undo", "Select All") in the
// window's language. The window is Dutch, so only Qt's Dutch translations are
// loaded, and only for a Dutch user: anyone else gets Qt's English, never a
// third language beside the Dutch captions.

#include <QLocale>

class QTranslator;

namespace velmarok {

// Loads Qt's Dutch translations from Qt's translations folder into
// translator when locale is Dutch; tells whether it did.
bool loadQtTranslations(QTranslator& translator, const QLocale& locale);

} // namespace velmarok
