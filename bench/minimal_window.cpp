// The least a Qt Widgets program does before its window is seen: one button
// in a window of its own. Its start-up and memory are the floor that
// Velmarok's window is measured against.

#include <QApplication>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("OK"));
    button.setWindowTitle(QStringLiteral("Minimal Qt window"));
    button.show();
    return QApplication::exec();
}
