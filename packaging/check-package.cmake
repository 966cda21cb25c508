# Builds the portable archive with CPack and checks what a user unpacks: one
# folder holding the program and the files beside it, nothing else.
# Run with -DCPACK=<cpack> -DCPACK_CONFIG=<CPackConfig.cmake>
# -DSOURCE_DIR=<the project's sources> -DPACKAGED=<file;file...>
# -DWORK_DIR=<scratch folder>. The first packaged file is the program; the
# others are copies of files in the sources (examples/ for BON.TXT).

cmake_minimum_required(VERSION 3.25)

include("${CPACK_CONFIG}")
set(folder "${CPACK_PACKAGE_FILE_NAME}")
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(archive "${WORK_DIR}/${folder}.zip")
else()
    set(archive "${WORK_DIR}/${folder}.tar.gz")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")

execute_process(
    COMMAND "${CPACK}" --config "${CPACK_CONFIG}" -B "${WORK_DIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${archive}")
    message(FATAL_ERROR "cpack did not make ${archive} (${result}):\n${output}")
endif()

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar tf "${archive}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
string(REPLACE "\n" ";" entries "${listing}")
list(REMOVE_ITEM entries "")
list(SORT entries)
list(TRANSFORM PACKAGED PREPEND "${folder}/" OUTPUT_VARIABLE expected)
list(SORT expected)
if(NOT result EQUAL 0 OR NOT entries STREQUAL expected)
    message(FATAL_ERROR "${archive} holds\n  ${entries}\nexpected\n  ${expected}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archive}"
    WORKING_DIRECTORY "${WORK_DIR}/unpacked" RESULT_VARIABLE result)
set(unpacked "${WORK_DIR}/unpacked/${folder}")
list(POP_FRONT PACKAGED program)
if(program MATCHES "\\.exe$")
    file(READ "${unpacked}/${program}" signature LIMIT 2 HEX)
    if(NOT result EQUAL 0 OR NOT signature STREQUAL "4d5a")  # MZ
        message(FATAL_ERROR "${unpacked}/${program} is not a Windows executable")
    endif()
else()
    execute_process(COMMAND test -x "${unpacked}/${program}" RESULT_VARIABLE not_executable)
    if(NOT result EQUAL 0 OR not_executable)
        message(FATAL_ERROR "${unpacked}/${program} is not an executable file")
    endif()
endif()
foreach(document IN LISTS PACKAGED)
    set(source "${SOURCE_DIR}/${document}")
    if(document STREQUAL "BON.TXT")
        set(source "${SOURCE_DIR}/examples/BON.TXT")
    endif()
    file(SHA256 "${unpacked}/${document}" packed)
    file(SHA256 "${source}" original)
    if(NOT packed STREQUAL original)
        message(FATAL_ERROR "${unpacked}/${document} differs from ${source}")
    endif()
endforeach()
