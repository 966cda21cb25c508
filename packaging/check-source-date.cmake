# Checks the time that the archives take (source-date.cmake): a
# SOURCE_DATE_EPOCH that is set wins, and a checkout whose commit time git
# refuses to give (a folder of another owner, a repository git cannot find)
# stops the packing with git's reason rather than taking another time. Run
# with -DSOURCE_DIR=<sources>; sources without .git have nothing to refuse.

cmake_minimum_required(VERSION 3.25)

set(step "${SOURCE_DIR}/packaging/source-date.cmake")
# Runs the step with the environment changes given and sets result and output.
function(take_time)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=SOURCE_DATE_EPOCH ${ARGN}
            "${CMAKE_COMMAND}" "-Dvelmarok_sources=${SOURCE_DIR}" -P "${step}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(result "${result}" PARENT_SCOPE)
    string(STRIP "${output}" output)
    set(output "${output}" PARENT_SCOPE)
endfunction()

take_time(SOURCE_DATE_EPOCH=1234567890)
if(NOT result EQUAL 0 OR NOT output STREQUAL "1234567890")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH=1234567890 gave (${result}) ${output}")
endif()

if(NOT EXISTS "${SOURCE_DIR}/.git")
    message(STATUS "${SOURCE_DIR} has no history: its time is that of its CMakeLists.txt")
    return()
endif()
take_time()
if(NOT result EQUAL 0 OR NOT output MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The commit's time was not read (${result}):\n${output}")
endif()

# git's own switch for its tests makes it treat the folder as another
# user's; no configuration may then mark it safe.
foreach(refusal "GIT_TEST_ASSUME_DIFFERENT_OWNER=1;GIT_CONFIG_GLOBAL=/dev/null;GIT_CONFIG_NOSYSTEM=1"
                "GIT_DIR=${SOURCE_DIR}/.git/nothing-here")
    take_time(${refusal})
    if(result EQUAL 0 OR NOT output MATCHES "git cannot read the last commit's time")
        message(FATAL_ERROR "With ${refusal} the step gave (${result}):\n${output}")
    endif()
    message(STATUS "${refusal}: refused as it should be")
endforeach()
