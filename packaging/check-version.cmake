# Reads the version record back from Velmarok.exe and checks it byte for
# byte. Run with -DWRESTOOL=<wrestool> -DEXE=<Velmarok.exe> -DWORK_DIR=<scratch>.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/resources.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(record "${WORK_DIR}/version.bin")
extract_resource("${EXE}" 16 "${record}")
file(READ "${record}" res HEX)

# Resource texts are UTF-16LE; the names and values here are plain ASCII.
function(utf16 text out)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

function(expect pattern what)
    if(NOT res MATCHES "${pattern}")
        message(SEND_ERROR "${EXE}: ${what} not found in the version record")
    endif()
endfunction()

# VS_FIXEDFILEINFO: signature and structure version, then file version
# 1.0.0.0 and product version 1.0.0.0 as two 32-bit halves each.
set(version_1_0_0_0 "0000010000000000")
expect("bd04effe00000100${version_1_0_0_0}${version_1_0_0_0}" "file and product version 1,0,0,0")

# The strings are English (United States) in Unicode, code page 1200.
utf16("040904B0" block)
expect("${block}" "StringFileInfo block 040904B0")
utf16("Translation" translation)
expect("${translation}0000(0000)?0904b004" "Translation 0x409, 1200")

foreach(entry IN ITEMS
        "CompanyName=none"
        "FileDescription=Velmarok"
        "FileVersion=1.00"
        "InternalName=Velmarok"
        "OriginalFilename=Velmarok.exe"
        "ProductName=Velmarok"
        "ProductVersion=1.00")
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    utf16("${name}" name_hex)
    utf16("${value}" value_hex)
    # A value follows its name's terminating zero, aligned to four bytes.
    expect("${name_hex}0000(0000)?${value_hex}0000" "${name} \"${value}\"")
endforeach()
