# cmake -DPROGRAM=path -DLEAKS=f1,f2,... -P ExpectLeaks.cmake: runs a test program that leaks on purpose,
# in the environment CTest gives every sanitized test (the same leak options and suppressions), and
# passes only when its test functions all passed and LeakSanitizer reported a leak allocated
# in each function named in LEAKS. A suppression that swallows the program's own leaks fails it.
if(NOT PROGRAM OR NOT LEAKS)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=path -DLEAKS=function,... -P ExpectLeaks.cmake")
endif()
string(REPLACE "," ";" LEAKS "${LEAKS}")
execute_process(COMMAND "${PROGRAM}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# What the program said, for ctest --output-on-failure.
message("${out}${err}")

if(NOT out MATCHES "Totals: [0-9]+ passed, 0 failed")
  message(FATAL_ERROR "the leaking test functions did not all pass")
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "the program ended well: no leak was reported")
endif()
string(FIND "${err}" "ERROR: LeakSanitizer: detected memory leaks" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the program failed (${rc}) without a leak report")
endif()
string(SUBSTRING "${err}" ${at} -1 report)
set(missing "")
foreach(leak IN LISTS LEAKS)
  # The leak's own report, "Direct leak of ..." (or "Indirect" for an object in a cycle of pointers, as a
  # QObject and its private part are) and its stack, one frame a line, down to the function.
  if(NOT report MATCHES "leak of [0-9]+ byte[^\n]*\n(    #[^\n]*\n)*    #[0-9]+ [^\n]*[ :]${leak}[( ]")
    list(APPEND missing ${leak})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "the leak report does not show the leak made in: ${missing}")
endif()
message("every planted leak was reported")
