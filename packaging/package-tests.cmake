# Tests of the portable archive: what a user unpacks, and that a clean
# build of the program alone in another folder packs the same bytes.

if(WIN32)
    set(program Velmarok.exe)
else()
    set(program Velmarok)
endif()
# Each packed document beside the file it must equal.
set(documents
    "${readme}=${portable}/${readme}"
    "${VELMAROK_LICENSE}=${portable}/${VELMAROK_LICENSE}"
    "BON.TXT=${PROJECT_SOURCE_DIR}/examples/BON.TXT")
set(labels packaging)
if(WIN32)
    list(APPEND labels windows)
endif()
velmarok_label_needs("${labels}" Velmarok)

add_test(NAME packaging.archive_layout
    COMMAND ${CMAKE_COMMAND}
        -DCPACK=${CMAKE_CPACK_COMMAND}
        -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
        -DPROGRAM=${program}
        "-DDOCUMENTS=${documents}"
        -DCRLF=${WIN32}
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/package-test
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-package.cmake)
set_tests_properties(packaging.archive_layout PROPERTIES
    LABELS "${labels}" TIMEOUT 300 FIXTURES_SETUP packaging.archive)

# `cmake --install` lays out the archive's folder with the archive's own
# program and keeps a BON.TXT that is there.
add_test(NAME packaging.install
    COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DPACKAGE_DIR=${CMAKE_CURRENT_BINARY_DIR}/package-test
        -DPROGRAM=${program}
        -DSAMPLE=${PROJECT_SOURCE_DIR}/examples/BON.TXT
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-test
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-install.cmake)
set_tests_properties(packaging.install PROPERTIES
    LABELS "${labels}" FIXTURES_REQUIRED packaging.archive)

# The archives' time: the commit's, or a loud stop.
add_test(NAME packaging.source_date
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-source-date.cmake)
set_tests_properties(packaging.source_date PROPERTIES LABELS "${labels}")

# The packed Velmarok.exe, stripped by CPack, still lists its load
# configuration.
if(WIN32)
    add_test(NAME packaging.packed_load_configuration
        COMMAND ${CMAKE_COMMAND}
            -DOBJDUMP=${MINGW_OBJDUMP}
            -DEXE=${CMAKE_CURRENT_BINARY_DIR}/package-test/unpacked/${PROJECT_NAME}-${PROJECT_VERSION}-win64/${program}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check-load-configuration.cmake)
    set_tests_properties(packaging.packed_load_configuration PROPERTIES
        LABELS "${labels}" FIXTURES_REQUIRED packaging.archive)
endif()

# The sanitizers write the sources' paths into the program for their reports,
# and such a build is never packed; the checks below are for the others.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    return()
endif()

# The program alone, configured and built from nothing in a folder of its
# own with this build's compiler and flags, and packed.
set(clean_build ${CMAKE_CURRENT_BINARY_DIR}/clean-build)
add_test(NAME packaging.clean_build
    COMMAND ${CMAKE_COMMAND}
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DBUILD_DIR=${clean_build}
        -DGENERATOR=${CMAKE_GENERATOR}
        "-DCACHE=CMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE};CMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE};CMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER};CMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS};CMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS};CMAKE_INTERPROCEDURAL_OPTIMIZATION=${CMAKE_INTERPROCEDURAL_OPTIMIZATION};VELMAROK_WERROR=${VELMAROK_WERROR}"
        -P ${CMAKE_CURRENT_SOURCE_DIR}/clean-build.cmake)
set_tests_properties(packaging.clean_build PROPERTIES
    LABELS "${labels}" TIMEOUT 600 FIXTURES_SETUP packaging.clean_build)

add_test(NAME packaging.reproducible
    COMMAND ${CMAKE_COMMAND}
        -DFIRST=${CMAKE_CURRENT_BINARY_DIR}/package-test
        -DSECOND=${clean_build}/package
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-reproducible.cmake)
set_tests_properties(packaging.reproducible PROPERTIES
    LABELS "${labels}"
    FIXTURES_REQUIRED "packaging.archive;packaging.clean_build")

# What the clean build used and what the program loads must all come from
# the packages of the run set, and the packages they depend on.
if(NOT WIN32)
    add_test(NAME packaging.run_dependencies
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-run-dependencies.sh
            ${PROJECT_SOURCE_DIR}/scripts/dependencies/run.txt ${clean_build})
    set_tests_properties(packaging.run_dependencies PROPERTIES
        LABELS "${labels}" FIXTURES_REQUIRED packaging.clean_build TIMEOUT 120)

    # The systems that the archive's README names.
    add_test(NAME packaging.linux_systems
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-systems.sh $<TARGET_FILE:Velmarok>
            $<TARGET_PROPERTY:Velmarok,BINARY_DIR>/qt.conf ${VELMAROK_LINUX_PLUGINS}
            ${VELMAROK_LINUX_FLOORS})
    set_tests_properties(packaging.linux_systems PROPERTIES LABELS "${labels}")
endif()
