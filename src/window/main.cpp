// Velmarok: a receipt calculator in one window.

#include "window/Form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarok"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));

    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/velmarok-32-16.png"));
    icon.addFile(QStringLiteral(":/icon/velmarok-16-16.png"));
    QApplication::setWindowIcon(icon);

    velmarok::Form1 form;
    form.show();
    return QApplication::exec();
}
