# Run by cpack after it has made the portable archive (CPACK_POST_BUILD_SCRIPTS):
# makes the archive again from the same staged folder, so that its bytes
# depend on nothing but the files. CPack takes the entries in the file
# system's order and gives them the packer's user, and a zip's times are in
# the packer's time zone. Here the entries go in name order, all with the
# time that cpack-project.cmake set (the last commit's), owned by root; the
# gzip header carries no time, and zip writes no owner or extra time field
# and runs in UTC. Needs GNU tar and gzip, or zip, on the packing machine.

# cpack-project.cmake has set the time.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")

# The archive holds one folder, CPACK_PACKAGE_FILE_NAME, staged here.
set(staged "${CPACK_TOPLEVEL_DIRECTORY}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staged}"
     "${staged}/${CPACK_PACKAGE_FILE_NAME}/*")
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "Nothing staged in ${staged}")
endif()
string(REPLACE ";" "\n" listing "${files}")
set(list_file "${staged}/repack-files.txt")
file(WRITE "${list_file}" "${listing}\n")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${staged}"
        RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${errors}")
    endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE "${package}")
    if(package MATCHES "\\.zip$")
        find_program(ZIP zip)
        if(NOT ZIP)
            message(FATAL_ERROR "Packing the zip needs zip (Debian package zip)")
        endif()
        # zip takes each file's own time; -X leaves out owners and extra
        # times, -D the folder entries.
        run(touch -h -d "@${epoch}" ${files})
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${ZIP} -q -X -D -9 "${package}" -@
            WORKING_DIRECTORY "${staged}" INPUT_FILE "${list_file}"
            RESULT_VARIABLE result ERROR_VARIABLE errors)
    elseif(package MATCHES "\\.tar\\.gz$")
        find_program(TAR NAMES gtar tar)
        find_program(GZIP gzip)
        set(tarball "${staged}/repack.tar")
        run(${TAR} --format=ustar --owner=0 --group=0 --numeric-owner
                   "--mtime=@${epoch}" --no-recursion
                   -cf "${tarball}" -T "${list_file}")
        execute_process(COMMAND ${GZIP} -9 -n -c "${tarball}"
            OUTPUT_FILE "${package}" RESULT_VARIABLE result ERROR_VARIABLE errors)
        file(REMOVE "${tarball}")
    else()
        message(FATAL_ERROR "No fixed form for ${package}")
    endif()
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Packing ${package} failed (${result}):\n${errors}")
    endif()
endforeach()
file(REMOVE "${list_file}")
