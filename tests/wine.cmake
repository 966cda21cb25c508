# The Wine prefix that the test programs of a cross build run on: made by the
# first test of the run, under the build folder, so that no test touches the
# user's own ~/.wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The tests of a Windows build run under Wine: install wine64 "
                        "(Debian: wine64 and wine) or configure with -DBUILD_TESTING=OFF")
endif()

add_test(NAME wine.prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
set_tests_properties(wine.prefix PROPERTIES
    LABELS windows
    FIXTURES_SETUP wine.prefix
    TIMEOUT 180)
