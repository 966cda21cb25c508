# Compiles the resource script with llvm-rc and checks the compiled version
# record and icon group byte for byte, so the identity can be tested without
# Windows. Run with -DLLVM_RC=<llvm-rc> -DRC_FILE=<Velmarok.rc> -DRES_FILE=<out>.

cmake_minimum_required(VERSION 3.25)

# llvm-rc takes options with a slash as well, so an absolute path such as
# /check/... would be read as its /C option; "--" ends the options.
execute_process(
    COMMAND "${LLVM_RC}" /FO "${RES_FILE}" -- "${RC_FILE}"
    RESULT_VARIABLE rc_result
    OUTPUT_VARIABLE rc_output
    ERROR_VARIABLE rc_output)
if(NOT rc_result EQUAL 0)
    message(FATAL_ERROR "llvm-rc failed (${rc_result}):\n${rc_output}")
endif()

file(READ "${RES_FILE}" res HEX)

# Resource texts are UTF-16LE; the names and values here are plain ASCII.
function(utf16 text out)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

function(expect pattern what)
    if(NOT res MATCHES "${pattern}")
        message(SEND_ERROR "${RES_FILE}: ${what} not found")
    endif()
endfunction()

# VS_FIXEDFILEINFO: signature and structure version, then file version
# 1.0.0.0 and product version 1.0.0.0 as two 32-bit halves each.
set(version_1_0_0_0 "0000010000000000")
expect("bd04effe00000100${version_1_0_0_0}${version_1_0_0_0}" "file and product version 1,0,0,0")

# Resource headers: type, name 1, data version, memory flags, then the
# language, 0x0409 (English, United States).
expect("ffff1000ffff0100............0904" "version record in English (United States)")
expect("ffff0e00ffff0100............0904" "icon group in English (United States)")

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

# The icon group directory: three images, 32x32 in 2 colours (1 bit),
# 32x32 in 16 colours (4 bits), 16x16 in 16 colours (4 bits).
# Each entry: width, height, colours, reserved, planes, bits per pixel, then
# the image's size and id.
set(size_and_id "............")
expect("000001000300\
2020020001000100${size_and_id}\
2020100001000400${size_and_id}\
1010100001000400"
       "icon group of three images")
