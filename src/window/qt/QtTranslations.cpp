#include "window/qt/QtTranslations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace velmarok {

bool loadQtTranslations(QTranslator& translator, const QLocale& locale) {
    if (locale.language() != QLocale::Dutch) {
        return false;
    }
    return translator.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace velmarok
