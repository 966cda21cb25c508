#pragma once

// What Qt may read and load while Velmarok starts. The program's folder is
// one that its user, and whatever the user downloads, writes into: nothing
// there may become part of the program. Qt loads only its own installed
// plugins, never a plugin folder beside the program or one named by the
// environment, and reads no qt.conf from the program's folder (the one built
// into the executable stands in for it). Of the platforms, the environment
// may only choose those a desktop runs on: xcb (X11) and wayland. Nor does
// Qt's start make a runtime folder or start a session bus: the program
// writes nothing and starts no other program.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace velmarok {

// The platforms kept of a QT_QPA_PLATFORM value: its names "xcb" and
// "wayland", in their order and without options ("wayland;xcb" stays,
// "vnc:port=5964" and "offscreen" go). Empty when none is left, and then
// Qt picks the desktop's own platform.
std::string desktopPlatforms(std::string_view requested);

// Prepares the environment and Qt's plugin folders; made before the
// QApplication, and started() once it stands.
class QtStart {
public:
    QtStart();
    QtStart(const QtStart&) = delete;
    QtStart& operator=(const QtStart&) = delete;

    // Gives back what was held while Qt started, and keeps Qt to its
    // installed plugin folder from then on.
    void started();

    // Whether a message of Qt's start is only about the runtime folder held
    // away (and so says nothing true to the user).
    bool isAboutHeldRuntimeFolder(const QString& message) const;

private:
    bool holdsRuntimeFolder_ = false;
    // TMPDIR as it was before it was held; none where it was unset.
    std::optional<std::string> temporaryFolder_;
};

} // namespace velmarok
