# Every ctest label has a target, <label>_label, that builds every program
# its tests run, so that one label builds and runs on its own:
#   cmake --build --preset default --target receipt_label
#   ctest --preset default -L receipt
# Each test's name starts with one of its labels ("receipt.…").

# Adds the targets after the labels (none for a label whose tests are
# scripts) to the target of each of the labels.
function(velmarok_label_needs labels)
    foreach(label IN LISTS labels)
        if(NOT TARGET ${label}_label)
            add_custom_target(${label}_label)
            set_property(GLOBAL APPEND PROPERTY VELMAROK_LABELS ${label})
        endif()
        if(ARGN)
            add_dependencies(${label}_label ${ARGN})
        endif()
    endforeach()
endfunction()

# The labels that have a target, for the test that holds every test to them
# (repository.test_labels): written once the whole build is configured.
function(velmarok_label_targets_file)
    get_property(labels GLOBAL PROPERTY VELMAROK_LABELS)
    list(REMOVE_DUPLICATES labels)
    list(SORT labels)
    list(JOIN labels "\n" listing)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/label-targets.txt CONTENT "${listing}\n")
endfunction()
cmake_language(DEFER CALL velmarok_label_targets_file)
