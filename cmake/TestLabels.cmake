# Every ctest label has a target, <label>_label, that builds every program
# its tests run, so that one label builds and runs on its own:
#   cmake --build --preset default --target receipt_label
#   ctest --preset default -L receipt
# Each test's name starts with one of its labels ("receipt.…").

# Adds the targets after the labels to the target of each of the labels.
function(velmarok_label_needs labels)
    foreach(label IN LISTS labels)
        if(NOT TARGET ${label}_label)
            add_custom_target(${label}_label)
        endif()
        add_dependencies(${label}_label ${ARGN})
    endforeach()
endfunction()
