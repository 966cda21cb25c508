#include "testsupport/BoxChecks.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace velmarok::test {
namespace {

bool liesInside(QWidget& box, const QWidget& part) {
    return box.rect().contains(QRect(part.mapTo(&box, QPoint(0, 0)), part.size()));
}

} // namespace

void checkBoxFitsTheScreen(QWidget& box) {
    QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));
    auto* buttons = box.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QAbstractButton* ok = buttons->button(QDialogButtonBox::Ok);
    QVERIFY(ok != nullptr && ok->isVisible());
    QVERIFY(liesInside(box, *ok));
}

void checkWholeTextCanBeRead(QWidget& box, const QString& text) {
    auto* area = box.findChild<QPlainTextEdit*>();
    QVERIFY(area != nullptr);
    QVERIFY(area->isVisible());
    QVERIFY(area->isReadOnly());
    QVERIFY(liesInside(box, *area));
    // Compared without printing a megabyte when they differ.
    QVERIFY(area->toPlainText() == text);
    QCOMPARE(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
}

} // namespace velmarok::test
