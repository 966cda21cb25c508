#include "window/qt/LocaleMarks.h"

namespace velmarok {

LocaleMarks localeMarks(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace velmarok
