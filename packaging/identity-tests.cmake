# Checks of what the built Velmarok.exe carries, read back from the file:
# its version record, icon and manifest, the DLLs it imports and its load
# configuration.
find_program(WRESTOOL wrestool REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
find_program(MINGW_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)

set(checks version icon manifest imports load-configuration)
foreach(check IN LISTS checks)
    add_test(NAME packaging.identity.${check}
        COMMAND ${CMAKE_COMMAND}
            -DEXE=$<TARGET_FILE:Velmarok>
            -DWRESTOOL=${WRESTOOL}
            -DICOTOOL=${ICOTOOL}
            -DOBJDUMP=${MINGW_OBJDUMP}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/identity-${check}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check-${check}.cmake)
    set_tests_properties(packaging.identity.${check} PROPERTIES LABELS "packaging;windows")
endforeach()
velmarok_label_needs("packaging;windows" Velmarok)
