#include "window/qt/QtStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmarok {
namespace {

constexpr std::array DESKTOP_PLATFORMS{std::string_view("xcb"), std::string_view("wayland")};

// Variables through which the environment would add plugin folders or load
// plugins of its choice (QT_QPA_GENERIC_PLUGINS=tuiotouch listens on the
// network).
constexpr std::array PLUGIN_VARIABLES{"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                                      "QT_QPA_GENERIC_PLUGINS"};

// A file: no folder can be made in it.
constexpr const char* NO_FOLDER = "/dev/null";
constexpr const char* NO_SESSION_BUS = "unix:path=/dev/null";

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void narrowEnvironment() {
    for (const char* variable : PLUGIN_VARIABLES) {
        ::unsetenv(variable);
    }
    if (const char* requested = std::getenv("QT_QPA_PLATFORM"); requested != nullptr) {
        const std::string kept = desktopPlatforms(requested);
        if (kept.empty()) {
            ::unsetenv("QT_QPA_PLATFORM");
        } else {
            ::setenv("QT_QPA_PLATFORM", kept.c_str(), 1);
        }
    }
}

// Qt searches its plugins in the folders of QCoreApplication::libraryPaths():
// the installed plugin folder, those of QT_PLUGIN_PATH and, added while the
// QApplication is made, the folder of the program's file (or, where that
// file has no path, such as a program started from a memfd, the working
// folder), with no switch to leave it out. Paths set before the application
// are replayed onto the list Qt makes then, as the additions to and removals
// from the list Qt had when they were set. So that folder goes into the
// earlier list first, through QT_PLUGIN_PATH, and is removed with all but the
// installed folder. QT_PLUGIN_PATH names it by a descriptor, which Qt
// resolves to the folder's canonical path as it does for its own; a ':' in
// the folder's name cannot break the list.
QString installedPluginFolder() {
    return QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath();
}

// The folder that Qt adds, found the way Qt finds it.
QString folderQtAdds() {
    QString location = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    location.truncate(location.lastIndexOf(u'/'));
    return QDir(location).canonicalPath();
}

void keepOnlyInstalledPlugins() {
    const QString added = folderQtAdds();
    const int folder = added.isEmpty() ? -1
                                       : ::open(QFile::encodeName(added).constData(),
                                                O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::setenv("QT_PLUGIN_PATH", ("/proc/self/fd/" + std::to_string(folder)).c_str(), 1);
    }
    QCoreApplication::setLibraryPaths({installedPluginFolder()});
    ::unsetenv("QT_PLUGIN_PATH");
    if (folder >= 0) {
        ::close(folder);
    }
}

// Qt asks for the session's runtime folder as it starts (only to look for a
// sandbox's marker in it) and, where XDG_RUNTIME_DIR names none that it can
// use, makes one: TMPDIR/runtime-USER. Velmarok writes nothing, so while Qt
// starts, TMPDIR names a file, in which no folder can be made. The folder is
// usable by the rule Qt checks: an absolute path to a directory, not a link,
// owned by the user and open to no one else.
bool isUsableRuntimeFolder(const char* folder) {
    struct stat status = {};
    return folder != nullptr && folder[0] == '/' && ::lstat(folder, &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 0777) == 0700;
}

// Where no session bus is named and none is at its usual place, the D-Bus
// library would start one for the accessibility bridge (dbus-launch), which
// outlives the program and writes into the home folder. Velmarok starts no
// program and writes nothing: an address that connects nowhere stands in.
void keepSessionBusFromStarting() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr) {
        struct stat status = {};
        if (::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 &&
            S_ISSOCK(status.st_mode)) {
            return;
        }
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", NO_SESSION_BUS, 1);
}

} // namespace

std::string desktopPlatforms(std::string_view requested) {
    std::string kept;
    while (!requested.empty()) {
        const std::size_t end = std::min(requested.find(';'), requested.size());
        const std::string name = lowerCase(requested.substr(0, std::min(requested.find(':'), end)));
        if (std::ranges::find(DESKTOP_PLATFORMS, name) != DESKTOP_PLATFORMS.end()) {
            kept += (kept.empty() ? "" : ";") + name;
        }
        requested.remove_prefix(std::min(end + 1, requested.size()));
    }
    return kept;
}

QtStart::QtStart() {
    narrowEnvironment();
    keepOnlyInstalledPlugins();
    keepSessionBusFromStarting();
    if (!isUsableRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"))) {
        holdsRuntimeFolder_ = true;
        if (const char* temporary = std::getenv("TMPDIR"); temporary != nullptr) {
            temporaryFolder_ = temporary;
        }
        ::setenv("TMPDIR", NO_FOLDER, 1);
    }
}

void QtStart::started() {
    if (holdsRuntimeFolder_) {
        if (temporaryFolder_) {
            ::setenv("TMPDIR", temporaryFolder_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    // Should a Qt replay the paths otherwise, the plugins it loads from now on
    // come from the installed folder at least.
    const QStringList installed{installedPluginFolder()};
    if (QCoreApplication::libraryPaths() != installed) {
        QCoreApplication::setLibraryPaths(installed);
    }
}

bool QtStart::isAboutHeldRuntimeFolder(const QString& message) const {
    return holdsRuntimeFolder_ &&
           message.contains(QLatin1StringView(NO_FOLDER) + QLatin1StringView("/runtime-"));
}

} // namespace velmarok
