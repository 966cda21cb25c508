# Checks that Velmarok.exe lists its load configuration in its header, as the
# Windows loader reads it: data directory 10 names a structure inside a
# section, whose own Size equals the entry's size and reaches past
# DependentLoadFlags, and DependentLoadFlags is LOAD_LIBRARY_SEARCH_SYSTEM32,
# so what the loader resolves before the program runs comes from System32
# only. Wine's loader ignores these flags, so this file is what shows them.
# Run with -DOBJDUMP=<mingw objdump> -DEXE=<Velmarok.exe>.

cmake_minimum_required(VERSION 3.25)

# Where the loader reads DependentLoadFlags in IMAGE_LOAD_CONFIG_DIRECTORY64,
# two bytes, and the one flag it must hold (winnt.h).
set(dependent_load_flags_offset 78)
set(load_library_search_system32 0x800)

execute_process(COMMAND "${OBJDUMP}" -p -h "${EXE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump -p -h failed (${result}):\n${errors}")
endif()

if(NOT headers MATCHES "\nImageBase[ \t]+([0-9a-fA-F]+)\n")
    message(FATAL_ERROR "${EXE}: objdump shows no ImageBase")
endif()
math(EXPR image_base "0x${CMAKE_MATCH_1}")
if(NOT headers MATCHES "\nEntry a ([0-9a-fA-F]+) ([0-9a-fA-F]+) Load Configuration Directory")
    message(FATAL_ERROR "${EXE}: objdump shows no entry for the Load Configuration Directory")
endif()
math(EXPR rva "0x${CMAKE_MATCH_1}")
math(EXPR entry_size "0x${CMAKE_MATCH_2}")
if(rva EQUAL 0 OR entry_size EQUAL 0)
    message(FATAL_ERROR "${EXE} lists no load configuration (Entry a ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})")
endif()

# The structure's place in the file, through the section that holds it:
#   Idx Name Size VMA LMA File-off Algn
string(REGEX MATCHALL "\n +[0-9]+ [^ ]+ +[0-9a-fA-F]+ +[0-9a-fA-F]+ +[0-9a-fA-F]+ +[0-9a-fA-F]+"
       sections "${headers}")
set(offset "")
foreach(section IN LISTS sections)
    string(STRIP "${section}" section)
    string(REGEX REPLACE " +" ";" fields "${section}")
    list(GET fields 2 size)
    list(GET fields 3 vma)
    list(GET fields 5 file_offset)
    math(EXPR start "0x${vma} - ${image_base}")
    math(EXPR end "${start} + 0x${size}")
    if(rva GREATER_EQUAL start AND rva LESS end)
        math(EXPR offset "0x${file_offset} + ${rva} - ${start}")
        math(EXPR room "${end} - ${rva}")
    endif()
endforeach()
if(offset STREQUAL "")
    message(FATAL_ERROR "${EXE}: the load configuration at RVA ${rva} lies in no section")
endif()
if(entry_size GREATER room)
    message(FATAL_ERROR "${EXE}: the load configuration's ${entry_size} bytes overrun their section")
endif()

# Little-endian numbers of the structure.
file(READ "${EXE}" structure OFFSET ${offset} LIMIT ${entry_size} HEX)
function(field offset length out)
    math(EXPR at "2 * ${offset}")
    math(EXPR digits "2 * ${length}")
    string(SUBSTRING "${structure}" ${at} ${digits} bytes)
    string(REGEX MATCHALL ".." bytes "${bytes}")
    list(REVERSE bytes)
    string(JOIN "" bytes ${bytes})
    math(EXPR value "0x${bytes}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

field(0 4 structure_size)
if(NOT structure_size EQUAL entry_size)
    message(SEND_ERROR
        "${EXE}: the load configuration's Size is ${structure_size}, its entry says ${entry_size}; "
        "Windows reads it only when the two are equal")
endif()
math(EXPR needed "${dependent_load_flags_offset} + 2")
if(structure_size LESS needed)
    message(FATAL_ERROR
        "${EXE}: the load configuration's ${structure_size} bytes end before DependentLoadFlags")
endif()
field(${dependent_load_flags_offset} 2 flags)
if(NOT flags EQUAL load_library_search_system32)
    math(EXPR flags "${flags}" OUTPUT_FORMAT HEXADECIMAL)
    message(SEND_ERROR "${EXE}: DependentLoadFlags is ${flags}, not ${load_library_search_system32}")
endif()
