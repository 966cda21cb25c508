# Configures, builds and packs Velmarok alone in an empty folder, with tests
# and benchmarks off. Run with -DSOURCE_DIR=<sources> -DBUILD_DIR=<folder>
# -DGENERATOR=<CMake generator> -DCACHE=<NAME=value;...>; empty values are
# left out. The archive goes to <folder>/package.

cmake_minimum_required(VERSION 3.25)

set(definitions -DBUILD_TESTING=OFF -DVELMAROK_BENCHMARKS=OFF)
foreach(entry IN LISTS CACHE)
    if(NOT entry MATCHES "=$")
        list(APPEND definitions "-D${entry}")
    endif()
endforeach()

function(step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

file(REMOVE_RECURSE "${BUILD_DIR}")
step(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}" ${definitions})
# ctest runs other tests beside this one: a few compilers at most.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 4)
    set(cores 4)
endif()
step(${CMAKE_COMMAND} --build "${BUILD_DIR}" --target Velmarok --parallel ${cores})
step(${CMAKE_CPACK_COMMAND} --config "${BUILD_DIR}/CPackConfig.cmake" -B "${BUILD_DIR}/package")
