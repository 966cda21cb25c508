# Checks `cmake --install`: it lays out the archive's folder with the
# archive's own program, byte for byte (stripped), and never replaces a
# BON.TXT that is there. Installs twice into a fresh prefix, with the user's
# own receipt put in between. Run with -DBUILD_DIR=<build>
# -DPACKAGE_DIR=<the folder that check-package.cmake packed the archive
# into> -DPROGRAM=<the program's file name> -DSAMPLE=<the sample BON.TXT>
# -DWORK_DIR=<scratch folder>.

cmake_minimum_required(VERSION 3.25)

# The one archive, which holds one folder of its name.
file(GLOB archive "${PACKAGE_DIR}/*.zip" "${PACKAGE_DIR}/*.tar.gz")
list(LENGTH archive archives)
if(NOT archives EQUAL 1)
    message(FATAL_ERROR "Not one archive in ${PACKAGE_DIR}: ${archive}")
endif()
get_filename_component(folder "${archive}" NAME)
string(REGEX REPLACE "\\.(zip|tar\\.gz)$" "" folder "${folder}")

function(install_into prefix)
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
    endif()
endfunction()

function(expect_same file original what)
    file(SHA256 "${file}" installed)
    file(SHA256 "${original}" expected)
    if(NOT installed STREQUAL expected)
        message(FATAL_ERROR "${file} is not ${what} (${original})")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/archive")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archive}"
    WORKING_DIRECTORY "${WORK_DIR}/archive" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot unpack ${archive}")
endif()
set(packed "${WORK_DIR}/archive/${folder}/${PROGRAM}")
set(prefix "${WORK_DIR}/portable")

install_into("${prefix}")
expect_same("${prefix}/${PROGRAM}" "${packed}" "the archive's program")
expect_same("${prefix}/BON.TXT" "${SAMPLE}" "the sample receipt")

set(own "${WORK_DIR}/own-receipt.txt")
file(WRITE "${own}" " 1 Eigen bon 2,00 2,00\r\n")
file(COPY_FILE "${own}" "${prefix}/BON.TXT")
install_into("${prefix}")
expect_same("${prefix}/BON.TXT" "${own}" "the user's receipt after a second install")
expect_same("${prefix}/${PROGRAM}" "${packed}" "the archive's program after a second install")
message(STATUS "${prefix}: the archive's ${PROGRAM}; the user's BON.TXT kept")
