# Reads the application manifest back from Velmarok.exe and checks what it
# asks of Windows. Run with -DWRESTOOL=<wrestool> -DEXE=<Velmarok.exe>
# -DWORK_DIR=<scratch>.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/resources.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(manifest "${WORK_DIR}/Velmarok.manifest")
extract_resource("${EXE}" 24 "${manifest}")
file(READ "${manifest}" text)
string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")

foreach(expected IN ITEMS
        # the platform's visual styles
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""
        # its own identity carries the program's version
        "name=\"Velmarok\" version=\"1.0.0.0\""
        # per-monitor DPI awareness v2, and the older per-monitor form
        ">PerMonitorV2, PerMonitor</dpiAwareness>"
        ">true/pm</dpiAware>"
        ">true</longPathAware>"
        "level=\"asInvoker\"")
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${EXE}: the manifest lacks ${expected}")
    endif()
endforeach()
