// What the environment may still choose of Qt as the program starts, and
// what is held away from Qt while it starts. The real program's start
// (plugin folders, planted files, the runtime folder) is checked end to end
// under strace in tests/e2e.

#include "window/qt/QtStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <string>

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "(unset)" : value;
}

} // namespace

class QtStartTest : public QObject {
    Q_OBJECT

private slots:
    void desktopPlatforms_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("kept");
        QTest::newRow("X11") << "xcb"
                             << "xcb";
        QTest::newRow("Wayland") << "wayland"
                                 << "wayland";
        QTest::newRow("a list, in its order") << "wayland;xcb"
                                              << "wayland;xcb";
        QTest::newRow("a name in capitals") << "XCB"
                                            << "xcb";
        QTest::newRow("options dropped") << "xcb:nograb"
                                         << "xcb";
        QTest::newRow("a VNC server") << "vnc:port=5964"
                                      << "";
        QTest::newRow("no screen at all") << "offscreen"
                                          << "";
        QTest::newRow("the console") << "linuxfb:fb=/dev/fb0"
                                     << "";
        QTest::newRow("another Wayland platform") << "wayland-egl"
                                                  << "";
        QTest::newRow("VNC before X11") << "vnc;xcb"
                                        << "xcb";
        QTest::newRow("empty entries") << ";;wayland;"
                                       << "wayland";
        QTest::newRow("nothing") << ""
                                 << "";
    }

    void desktopPlatforms() {
        QFETCH(QString, requested);
        QFETCH(QString, kept);
        QCOMPARE(QString::fromStdString(velmarok::desktopPlatforms(requested.toStdString())), kept);
    }

    void pluginVariablesAreDropped() {
        ::setenv("QT_PLUGIN_PATH", "/tmp", 1);
        ::setenv("QT_QPA_PLATFORM_PLUGIN_PATH", "/tmp/platforms", 1);
        ::setenv("QT_QPA_GENERIC_PLUGINS", "tuiotouch", 1);
        ::setenv("QT_QPA_PLATFORM", "vnc;wayland", 1);
        velmarok::QtStart start;
        QCOMPARE(variable("QT_PLUGIN_PATH"), "(unset)");
        QCOMPARE(variable("QT_QPA_PLATFORM_PLUGIN_PATH"), "(unset)");
        QCOMPARE(variable("QT_QPA_GENERIC_PLUGINS"), "(unset)");
        QCOMPARE(variable("QT_QPA_PLATFORM"), "wayland");
        start.started();
    }

    void noDesktopPlatformLeavesTheChoiceToQt() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        velmarok::QtStart start;
        QCOMPARE(variable("QT_QPA_PLATFORM"), "(unset)");
        start.started();
    }

    // Without a usable runtime folder, TMPDIR names a file while Qt starts,
    // so that Qt can make no folder in it, and is given back afterwards.
    void temporaryFolderIsHeldWhileQtStarts_data() {
        QTest::addColumn<QByteArray>("runtime");
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("relative") << QByteArray("runtime");
        QTest::newRow("no folder") << QByteArray("/nonexistent/runtime");
        QTest::newRow("open to others") << QByteArray("/tmp");
    }

    void temporaryFolderIsHeldWhileQtStarts() {
        QFETCH(QByteArray, runtime);
        if (runtime.isNull()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        }
        ::setenv("TMPDIR", "/var/tmp", 1);
        velmarok::QtStart start;
        QCOMPARE(variable("TMPDIR"), "/dev/null");
        QVERIFY(start.isAboutHeldRuntimeFolder(
            "QStandardPaths: error creating runtime directory '/dev/null/runtime-me'"));
        QVERIFY(!start.isAboutHeldRuntimeFolder("QApplication: invalid style override"));
        start.started();
        QCOMPARE(variable("TMPDIR"), "/var/tmp");
    }

    void usableRuntimeFolderHoldsNothing() {
        const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/velmarok-runtime-" +
                                  QByteArray::number(QCoreApplication::applicationPid());
        QVERIFY(QDir().mkpath(QString::fromLocal8Bit(folder)));
        QVERIFY(QFile::setPermissions(QString::fromLocal8Bit(folder),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
        ::unsetenv("TMPDIR");
        {
            velmarok::QtStart start;
            QCOMPARE(variable("TMPDIR"), "(unset)");
            start.started();
        }
        QVERIFY(QDir(QString::fromLocal8Bit(folder)).removeRecursively());
    }
};

QTEST_APPLESS_MAIN(QtStartTest)
#include "QtStartTest.moc"
