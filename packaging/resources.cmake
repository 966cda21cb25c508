# Reading resources back from an executable with wrestool, for the check-*.cmake
# scripts. Each resource must be there once, as name 1 in English (United
# States), language 1033.

# Icons come out as an .ico file; other types come out raw.
function(extract_resource exe type output)
    execute_process(COMMAND "${WRESTOOL}" -l "--type=${type}" "${exe}"
        RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "wrestool -l failed (${result}):\n${errors}")
    endif()
    if(NOT listing MATCHES "^--type=${type} --name=1 --language=1033 [^\n]*\n$")
        message(FATAL_ERROR "${exe}: expected one resource of type ${type}, name 1, "
                            "in English (United States); found:\n${listing}")
    endif()
    set(raw --raw)
    if(type EQUAL 14)
        set(raw "")
    endif()
    execute_process(COMMAND "${WRESTOOL}" -x ${raw} "--type=${type}" "--output=${output}" "${exe}"
        RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT EXISTS "${output}")
        message(FATAL_ERROR "wrestool -x --type=${type} failed (${result}):\n${errors}")
    endif()
endfunction()
