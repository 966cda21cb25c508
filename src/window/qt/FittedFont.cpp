#include "window/qt/FittedFont.h"

#include "window/form1/FontFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace velmarok {

QFont fittedFont(const QFont& wanted, const QString& text, QSize room) {
    const auto fitsAt = [&](int pixels) {
        QFont font = wanted;
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // A first or last glyph that overhangs its advance would be cut there.
        const QRect ink = metrics.boundingRect(text);
        const int width =
            std::max(metrics.horizontalAdvance(text), ink.right() + 1) - std::min(0, ink.left());
        return width <= room.width() && metrics.height() <= room.height();
    };
    const int wantedPixels = QFontInfo(wanted).pixelSize();
    const int pixels = form1::fittingSize(wantedPixels, fitsAt);
    if (pixels == wantedPixels) {
        return wanted;
    }
    QFont fitted = wanted;
    fitted.setPixelSize(pixels);
    return fitted;
}

QSize buttonTextRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    const QStyle& style = *button.style();
    const QRect contents = style.subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    return {contents.width() - margin, contents.height()};
}

} // namespace velmarok
