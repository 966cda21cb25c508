# Checks that the icon file holds exactly the three images the executable
# carries. Run with -DICOTOOL=<icotool> -DICON_FILE=<Velmarok.ico>.

cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${ICOTOOL}" -l "${ICON_FILE}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "icotool -l failed (${result}):\n${errors}")
endif()

set(expected
    "--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2\n"
    "--icon --index=2 --width=32 --height=32 --bit-depth=4 --palette-size=16\n"
    "--icon --index=3 --width=16 --height=16 --bit-depth=4 --palette-size=16\n")
string(CONCAT expected ${expected})
if(NOT listing STREQUAL expected)
    message(FATAL_ERROR "${ICON_FILE} holds other images than expected.\n"
                        "Expected:\n${expected}Found:\n${listing}")
endif()
