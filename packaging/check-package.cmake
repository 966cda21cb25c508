# Builds the portable archive with CPack and checks what a user unpacks: one
# folder holding the program and the documents beside it, nothing else.
# Run with -DCPACK=<cpack> -DCPACK_CONFIG=<CPackConfig.cmake>
# -DPROGRAM=<the program's file name> -DDOCUMENTS=<name=file;...>, each
# packed document with the file it must equal, -DCRLF=<true for Windows,
# whose text documents end their lines with CR LF> and
# -DWORK_DIR=<scratch folder>.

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
# Only the archive stays, for the check that a second build packs the same.
file(REMOVE_RECURSE "${WORK_DIR}/_CPack_Packages")

set(expected "${PROGRAM}")
foreach(document IN LISTS DOCUMENTS)
    string(REGEX REPLACE "=.*" "" name "${document}")
    list(APPEND expected "${name}")
endforeach()
list(SORT expected)
list(TRANSFORM expected PREPEND "${folder}/")
# The entries come in name order.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar tf "${archive}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
string(REPLACE "\n" ";" entries "${listing}")
list(REMOVE_ITEM entries "")
if(NOT result EQUAL 0 OR NOT entries STREQUAL expected)
    message(FATAL_ERROR "${archive} holds\n  ${entries}\nexpected\n  ${expected}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archive}"
    WORKING_DIRECTORY "${WORK_DIR}/unpacked" RESULT_VARIABLE result)
set(unpacked "${WORK_DIR}/unpacked/${folder}")
if(PROGRAM MATCHES "\\.exe$")
    file(READ "${unpacked}/${PROGRAM}" signature LIMIT 2 HEX)
    if(NOT result EQUAL 0 OR NOT signature STREQUAL "4d5a")  # MZ
        message(FATAL_ERROR "${unpacked}/${PROGRAM} is not a Windows executable")
    endif()
else()
    execute_process(COMMAND test -x "${unpacked}/${PROGRAM}" RESULT_VARIABLE not_executable)
    if(NOT result EQUAL 0 OR not_executable)
        message(FATAL_ERROR "${unpacked}/${PROGRAM} is not an executable file")
    endif()
endif()

foreach(document IN LISTS DOCUMENTS)
    string(REGEX REPLACE "=.*" "" name "${document}")
    string(REGEX REPLACE "^[^=]*=" "" source "${document}")
    file(SHA256 "${unpacked}/${name}" packed)
    file(SHA256 "${source}" original)
    if(NOT packed STREQUAL original)
        message(FATAL_ERROR "${unpacked}/${name} differs from ${source}")
    endif()
    # Every line of a text ends as the platform's editors expect; the
    # receipt ends its lines with CR LF everywhere.
    file(READ "${unpacked}/${name}" bytes HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
    string(REGEX MATCHALL "[0-9a-f][0-9a-f] 0a" line_ends "${bytes}")
    set(crlf_ends ${line_ends})
    list(FILTER crlf_ends INCLUDE REGEX "^0d")
    if(NOT line_ends)
        message(FATAL_ERROR "${unpacked}/${name} has no line end")
    elseif(CRLF OR name STREQUAL "BON.TXT")
        if(NOT crlf_ends STREQUAL line_ends)
            message(FATAL_ERROR "${unpacked}/${name}: a line ends with LF alone")
        endif()
    elseif(crlf_ends)
        message(FATAL_ERROR "${unpacked}/${name}: a line ends with CR LF")
    endif()
endforeach()
