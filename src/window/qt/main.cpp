// Velmarok: a receipt calculator in one window.

#include "Version.h"
#include "window/form1/Form1Layout.h"
#include "window/platform/StandardStreams.h"
#include "window/qt/Form1.h"
#include "window/qt/QtStart.h"
#include "window/qt/QtTranslations.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Qt ends a program that cannot reach its display with a fatal message and an
// abort. While the application starts, Qt's messages are held back: a fatal
// one becomes one line and exit status 1, the others are passed on once the
// application stands.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "%.*s: cannot connect to the display %s\n",
                     static_cast<int>(velmarok::form1::APPLICATION_NAME.size()),
                     velmarok::form1::APPLICATION_NAME.data(),
                     display != nullptr && *display != '\0' ? display : "(DISPLAY is not set)");
        std::_Exit(1);
    }
    heldMessages.emplace_back(type, message);
}

void passOnHeldMessages(QtMessageHandler handler, const velmarok::QtStart& start) {
    if (handler == nullptr) {
        return;
    }
    const QMessageLogContext context;
    for (const auto& [type, message] : std::exchange(heldMessages, {})) {
        if (!start.isAboutHeldRuntimeFolder(message)) {
            handler(type, context, message);
        }
    }
}

} // namespace

// The program has no command line: Qt sees only the program's name, so that
// none of its own options (-stylesheet, -qwindowgeometry, ...) take effect.
int main() {
    velmarok::openStandardStreams();
    velmarok::QtStart start;

    int qtArgumentCount = 1;
    std::string programName(velmarok::form1::APPLICATION_NAME);
    char* qtArguments[] = {programName.data(), nullptr};
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdStartMessage);
    QApplication app(qtArgumentCount, qtArguments);
    start.started();
    qInstallMessageHandler(qtHandler);
    passOnHeldMessages(qtHandler, start);

    QApplication::setApplicationName(
        QString::fromLatin1(velmarok::form1::APPLICATION_NAME.data(),
                            static_cast<qsizetype>(velmarok::form1::APPLICATION_NAME.size())));
    QApplication::setApplicationVersion(QString::fromLatin1(velmarok::VERSION));

    QTranslator qtTranslations;
    if (velmarok::loadQtTranslations(qtTranslations, QLocale::system())) {
        QApplication::installTranslator(&qtTranslations);
    }

    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/velmarok-16-16.png"));
    icon.addFile(QStringLiteral(":/icon/velmarok-32-16.png"));
    icon.addFile(QStringLiteral(":/icon/velmarok-48-rgba.png"));
    icon.addFile(QStringLiteral(":/icon/velmarok-256-rgba.png"));
    QApplication::setWindowIcon(icon);

    velmarok::Form1 form;
    form.show();
    return QApplication::exec();
}
