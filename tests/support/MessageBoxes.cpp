#include "testsupport/MessageBoxes.h"

#include "window/qt/ProgressBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmarok::test {

BoxContents readBox(QWidget& box) {
    BoxContents contents;
    contents.title = box.windowTitle();
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            contents.buttons.append(button->text().remove(QLatin1Char('&')));
        }
        auto* ok = buttons->button(QDialogButtonBox::Ok);
        contents.okIsDefault = ok != nullptr && ok->isDefault();
    }
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        contents.hasIcon = contents.hasIcon || !label->pixmap().isNull();
    }
    if (auto* messageBox = qobject_cast<QMessageBox*>(&box)) {
        contents.text = messageBox->text();
        contents.plainText = messageBox->textFormat() == Qt::PlainText;
        contents.hasIcon = contents.hasIcon || messageBox->icon() != QMessageBox::NoIcon;
    } else if (auto* area = box.findChild<QPlainTextEdit*>()) {
        contents.text = area->toPlainText();
        contents.plainText = true;
    }
    return contents;
}

ModalAnswerer::ModalAnswerer(Inspect inspect) : inspect_(std::move(inspect)) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer_.start(10);
}

void ModalAnswerer::answer() {
    QWidget* box = QApplication::activeModalWidget();
    // A long reading's progress box is no message: it stays until the
    // reading ends.
    if (box == nullptr || !box->isVisible() ||
        box->objectName() == QLatin1String(PROGRESS_BOX_NAME)) {
        return;
    }
    boxes_.append(readBox(*box));
    if (inspect_) {
        inspect_(*box);
    }
    auto* buttons = box->findChild<QDialogButtonBox*>();
    QAbstractButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (ok != nullptr) {
        ok->click();
    } else {
        box->close();
    }
}

} // namespace velmarok::test
