# Checks that Velmarok.exe is one file: it imports only DLLs that every
# Windows has, none of the compiler's runtime (libstdc++, libgcc,
# libwinpthread). Run with -DOBJDUMP=<mingw objdump> -DEXE=<Velmarok.exe>.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump -p failed (${result}):\n${errors}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
if(NOT lines)
    message(FATAL_ERROR "${EXE} lists no imported DLL")
endif()
set(system_dlls
    KERNEL32.DLL USER32.DLL GDI32.DLL COMCTL32.DLL ADVAPI32.DLL SHELL32.DLL
    MSVCRT.DLL UCRTBASE.DLL)
foreach(line IN LISTS lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOUPPER "${dll}" upper)
    if(NOT upper IN_LIST system_dlls AND NOT upper MATCHES "^API-MS-WIN-")
        message(SEND_ERROR "${EXE} imports ${dll}, which is not a system DLL")
    endif()
endforeach()
