# Every ctest label has a target, <label>_label, that builds every program
# its tests run, so that one label builds and runs on its own:
#   cmake --build --preset default --target receipt_label
#   ctest --preset default -L receipt
# Each test's name starts with one of its labels ("receipt.…").
# repository.test_labels holds every test to both.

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
        foreach(target IN LISTS ARGN)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE")
                set_property(GLOBAL APPEND PROPERTY VELMAROK_LABEL_PROGRAMS
                             "${label}\t$<TARGET_FILE:${target}>")
            endif()
        endforeach()
    endforeach()
endfunction()

# For that test, once the whole build is configured: each label on a line of
# its own, then a line for each program its target builds, the label, a
# tab and the program's file.
function(velmarok_label_targets_file)
    get_property(labels GLOBAL PROPERTY VELMAROK_LABELS)
    get_property(programs GLOBAL PROPERTY VELMAROK_LABEL_PROGRAMS)
    list(JOIN labels "\n" label_lines)
    list(JOIN programs "\n" program_lines)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/label-targets.txt
         CONTENT "${label_lines}\n${program_lines}\n")
endfunction()
cmake_language(DEFER CALL velmarok_label_targets_file)
