# Checks that two folders of packed archives hold the same archives, byte
# for byte. Run with -DFIRST=<folder> -DSECOND=<folder>.

cmake_minimum_required(VERSION 3.25)

file(GLOB archives RELATIVE "${FIRST}" "${FIRST}/*.zip" "${FIRST}/*.tar.gz")
if(NOT archives)
    message(FATAL_ERROR "No archive in ${FIRST}")
endif()
foreach(archive IN LISTS archives)
    if(NOT EXISTS "${SECOND}/${archive}")
        message(FATAL_ERROR "${SECOND} lacks ${archive}")
    endif()
    file(SHA256 "${FIRST}/${archive}" first)
    file(SHA256 "${SECOND}/${archive}" second)
    if(NOT first STREQUAL second)
        message(FATAL_ERROR "${archive} differs between the two builds:\n"
                            "  ${first}  ${FIRST}\n  ${second}  ${SECOND}")
    endif()
    message(STATUS "${archive}: ${first} in both builds")
endforeach()
