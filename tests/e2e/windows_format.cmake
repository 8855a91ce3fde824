# Checks that a built Windows program is a 32-bit console program that needs
# no DLL beyond those of the system.
#
#   cmake -DOBJDUMP=... -DPROGRAM=... -P windows_format.cmake

cmake_minimum_required(VERSION 3.25)

set(system_dlls kernel32.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
                OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()

if(NOT headers MATCHES "Magic[\t ]+010b[\t ]+\\(PE32\\)")
  message(FATAL_ERROR "not a PE32 (32-bit) program")
endif()
if(NOT headers MATCHES "Subsystem[\t ]+00000003[\t ]+\\(Windows CUI\\)")
  message(FATAL_ERROR "not a console program")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "imports no DLL at all: the headers were not read")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "needs ${dll}, which is not a system DLL")
  endif()
endforeach()
message(STATUS "PE32 console program; imports: ${imports}")
