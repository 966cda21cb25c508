#include "window/qt/LocaleMarks.h"

#include "window/form1/UsableMarks.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <string_view>

namespace velmarok {
namespace {

// The bytes of text in charset as UTF-8; none where they cannot be.
std::optional<std::string> toUtf8(std::string_view text, const char* charset) {
    if (std::string_view(charset) == "UTF-8" || text.empty()) {
        return std::string(text);
    }
    iconv_t conversion = iconv_open("UTF-8", charset);
    // iconv_open's failure is the value (iconv_t) -1.
    if (conversion == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        return std::nullopt;
    }
    // A mark is a character or a few; four bytes each is the most UTF-8 takes.
    std::string in(text);
    std::string out(in.size() * 4 + 4, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t converted = iconv(conversion, &from, &fromLeft, &to, &toLeft);
    iconv_close(conversion);
    if (converted == static_cast<std::size_t>(-1) || fromLeft != 0) {
        return std::nullopt;
    }
    out.resize(out.size() - toLeft);
    return out;
}

// The name of the locale whose LC_NUMERIC the C library takes for name, where
// "" stands for the one the environment names.
std::string_view numericLocaleName(const char* name) {
    if (*name != '\0') {
        return name;
    }
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

// The C library's own locale, which Qt knows as well as it does.
bool isCLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

} // namespace

LocaleMarks localeMarks(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

std::optional<LocaleMarks> cLibraryMarks(const char* localeName) {
    // LC_CTYPE gives the character set that the LC_NUMERIC texts are in.
    locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, localeName, nullptr);
    if (locale == nullptr) {
        return std::nullopt;
    }
    const char* charset = nl_langinfo_l(CODESET, locale);
    const std::optional<std::string> decimal = toUtf8(nl_langinfo_l(RADIXCHAR, locale), charset);
    const std::optional<std::string> grouping = toUtf8(nl_langinfo_l(THOUSEP, locale), charset);
    freelocale(locale);
    if (!decimal || !grouping) {
        return std::nullopt;
    }
    return LocaleMarks{*decimal, *grouping};
}

LocaleMarks marksOfLocale(const QLocale& qtLocale, const char* cLocaleName) {
    const std::optional<LocaleMarks> cLibrary = cLibraryMarks(cLocaleName);
    const LocaleMarks qt = localeMarks(qtLocale);
    const bool qtKnowsIt =
        qtLocale.language() != QLocale::C || isCLocale(numericLocaleName(cLocaleName));
    // Qt's marks first where it knows the locale: they are the ones the rest
    // of its locale data goes with. The C library's are the same locale's
    // marks from a second source.
    if (qtKnowsIt || !cLibrary) {
        return form1::marksToRunWith(qt, cLibrary.value_or(qt));
    }
    return form1::marksToRunWith(*cLibrary, qt);
}

LocaleMarks systemMarks() {
    return marksOfLocale(QLocale::system(), "");
}

} // namespace velmarok
