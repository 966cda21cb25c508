# Read by cpack before it stages anything (CPACK_PROJECT_CONFIG_FILE): the
# time that the archive's entries carry, and that strip writes into the
# Windows executable's header, is that of the last commit, unless
# SOURCE_DATE_EPOCH is given. Sources without their history take the time
# of their top CMakeLists.txt.

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(
        COMMAND git -C "${CPACK_VELMAROK_SOURCE_DIR}" log -1 --format=%ct
        RESULT_VARIABLE result OUTPUT_VARIABLE epoch ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        file(TIMESTAMP "${CPACK_VELMAROK_SOURCE_DIR}/CMakeLists.txt" epoch "%s" UTC)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no time: '$ENV{SOURCE_DATE_EPOCH}'")
endif()
