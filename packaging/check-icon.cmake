# Reads the icon back from Velmarok.exe and checks that it holds exactly its
# five images: the three small ones in 2 and 16 colours, then 48 and 256
# pixels in full colour with alpha. Run with -DWRESTOOL=<wrestool> -DICOTOOL=<icotool>
# -DEXE=<Velmarok.exe> -DWORK_DIR=<scratch>.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/resources.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# wrestool joins the icon group and its images into one .ico file.
set(icon "${WORK_DIR}/Velmarok.ico")
extract_resource("${EXE}" 14 "${icon}")

execute_process(
    COMMAND "${ICOTOOL}" -l "${icon}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "icotool -l failed (${result}):\n${errors}")
endif()

set(expected
    "--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2\n"
    "--icon --index=2 --width=32 --height=32 --bit-depth=4 --palette-size=16\n"
    "--icon --index=3 --width=16 --height=16 --bit-depth=4 --palette-size=16\n"
    "--icon --index=4 --width=48 --height=48 --bit-depth=32 --palette-size=0\n"
    "--icon --index=5 --width=256 --height=256 --bit-depth=32 --palette-size=0\n")
string(CONCAT expected ${expected})
if(NOT listing STREQUAL expected)
    message(FATAL_ERROR "${EXE} carries other icon images than expected.\n"
                        "Expected:\n${expected}Found:\n${listing}")
endif()
