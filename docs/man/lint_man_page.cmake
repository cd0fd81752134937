# Checks one man page with mandoc -Tlint at its strictest level, -W style, and fails on any
# message but one kind: a cross-reference to a page of another package, which only tells
# whether this machine has that page installed. A reference to one of these pages must
# resolve: mandoc looks for it among the files of the working directory, this folder.
# MANPATH names this folder too, which holds no installed pages, so that no result depends on
# the pages of the machine.
#
#   cmake -DMANDOC=<mandoc, or empty> -DPAGE=<file> -DPAGES=<file,file,...> -P lint_man_page.cmake
if(NOT MANDOC)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "mandoc is not installed: under CI (CI=true) a test may not skip for that")
  endif()
  message("SKIPPED: mandoc is not installed (scripts/install-packages.sh --tests installs it)")
  return()
endif()

set(ENV{MANPATH} ${CMAKE_CURRENT_LIST_DIR})
execute_process(COMMAND ${MANDOC} -Tlint -W style ${PAGE}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)

string(REPLACE "," ";" pages "${PAGES}")
set(own_names)
foreach(page IN LISTS pages)
  string(REGEX REPLACE "\\.[0-9]$" "" name ${page})
  list(APPEND own_names ${name})
endforeach()

# A semicolon would split a line of the list below.
string(REPLACE ";" "," output "${output}")
string(REGEX MATCHALL "[^\n]+" lines "${output}")
set(faults)
foreach(line IN LISTS lines)
  if(line MATCHES "STYLE: referenced manual not found: Xr ([^ ]+) ")
    list(FIND own_names ${CMAKE_MATCH_1} own)
    if(own EQUAL -1)
      continue()
    endif()
  endif()
  string(APPEND faults "${line}\n")
endforeach()

# Exit status 1 is mandoc's for style messages alone; anything above has a message too, but
# a failure to run at all may not.
if(faults OR NOT status MATCHES "^[01]$")
  message(FATAL_ERROR "mandoc -Tlint -W style ${PAGE} (exit status ${status}):\n${faults}")
endif()
