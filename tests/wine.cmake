# The Wine prefix that the test programs of a cross build run on: made by the
# first test of the run, under the build folder, so that no test touches the
# user's own ~/.wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The tests of a Windows build run under Wine: install wine64 "
                        "(Debian: wine64 and wine) or configure with -DBUILD_TESTING=OFF")
endif()

# Programs run on a desktop of Wine's own, 1280 x 1024 pixels like Xvfb's
# screen, rather than as windows of the X display: with no window manager
# there, Wine waits two seconds for each window that it hides, every
# message box that closes. Shell commands after wineboot, "$@" standing for
# Wine.
set(VELMAROK_WINE_DESKTOP
    [[&& "$@" reg add "HKCU\Software\Wine\Explorer" /v Desktop /d Default /f &&
         "$@" reg add "HKCU\Software\Wine\Explorer\Desktops" /v Default /d 1280x1024 /f]])
add_test(NAME windows.wine_prefix
    COMMAND sh -c "\"$@\" wineboot --init ${VELMAROK_WINE_DESKTOP}" sh
        ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows.wine_prefix PROPERTIES
    LABELS windows
    FIXTURES_SETUP wine.prefix
    TIMEOUT 180)
