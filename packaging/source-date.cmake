# The time that the archive's entries carry and that strip writes into the
# Windows executable's header: SOURCE_DATE_EPOCH when it is set, else the
# last commit's time; sources without their history (no .git) take the time
# of their top CMakeLists.txt. A checkout whose commit time git will not
# give (git missing, or a folder that git refuses as of "dubious
# ownership") is an error: another time would make an archive that no
# second build packs again.
#
# Included with velmarok_sources naming the sources; sets
# ENV{SOURCE_DATE_EPOCH}. Run as a script (-Dvelmarok_sources=<folder> -P),
# it prints the time.

if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    if(EXISTS "${velmarok_sources}/.git")
        find_program(VELMAROK_GIT git)
        if(NOT VELMAROK_GIT)
            message(FATAL_ERROR "The archive takes the last commit's time, and git is not "
                                "installed: install git or set SOURCE_DATE_EPOCH")
        endif()
        execute_process(
            COMMAND "${VELMAROK_GIT}" -C "${velmarok_sources}" log -1 --format=%ct
            RESULT_VARIABLE result OUTPUT_VARIABLE epoch ERROR_VARIABLE errors
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
            message(FATAL_ERROR "git cannot read the last commit's time in "
                                "${velmarok_sources}, which the archive takes:\n${errors}"
                                "Set SOURCE_DATE_EPOCH, or let git read the folder.")
        endif()
    else()
        file(TIMESTAMP "${velmarok_sources}/CMakeLists.txt" epoch "%s" UTC)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no time: '$ENV{SOURCE_DATE_EPOCH}'")
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    message("$ENV{SOURCE_DATE_EPOCH}")
endif()
