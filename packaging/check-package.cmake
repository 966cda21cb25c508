# Builds the portable archive with CPack and checks what a user unpacks: one
# folder holding the program, README.md and LICENSE, nothing else.
# Run with -DCPACK=<cpack> -DCPACK_CONFIG=<CPackConfig.cmake>
# -DSOURCE_DIR=<the project's sources> -DWORK_DIR=<scratch folder>.

cmake_minimum_required(VERSION 3.25)

include("${CPACK_CONFIG}")
set(folder "${CPACK_PACKAGE_FILE_NAME}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")

execute_process(
    COMMAND "${CPACK}" --config "${CPACK_CONFIG}" -B "${WORK_DIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
set(archive "${WORK_DIR}/${folder}.tar.gz")
if(NOT result EQUAL 0 OR NOT EXISTS "${archive}")
    message(FATAL_ERROR "cpack did not make ${archive} (${result}):\n${output}")
endif()

execute_process(
    COMMAND tar -tzf "${archive}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
string(REPLACE "\n" ";" entries "${listing}")
list(REMOVE_ITEM entries "")
list(SORT entries)
set(expected "${folder}/LICENSE" "${folder}/README.md" "${folder}/Velmarok")
list(SORT expected)
if(NOT result EQUAL 0 OR NOT entries STREQUAL expected)
    message(FATAL_ERROR "${archive} holds\n  ${entries}\nexpected\n  ${expected}")
endif()

execute_process(COMMAND tar -xzf "${archive}" -C "${WORK_DIR}/unpacked" RESULT_VARIABLE result)
set(unpacked "${WORK_DIR}/unpacked/${folder}")
execute_process(COMMAND test -x "${unpacked}/Velmarok" RESULT_VARIABLE not_executable)
if(NOT result EQUAL 0 OR not_executable)
    message(FATAL_ERROR "${unpacked}/Velmarok is not an executable file")
endif()
foreach(document IN ITEMS README.md LICENSE)
    file(SHA256 "${unpacked}/${document}" packed)
    file(SHA256 "${SOURCE_DIR}/${document}" source)
    if(NOT packed STREQUAL source)
        message(FATAL_ERROR "${unpacked}/${document} differs from ${SOURCE_DIR}/${document}")
    endif()
endforeach()
