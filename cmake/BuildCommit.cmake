# Writes OUT, a header naming the commit the sources stand on (with
# "-dirty" when they were changed since), run at every build; the file is
# replaced only when the text changes, so nothing rebuilds otherwise.
# Usage: cmake -DSOURCE=<source dir> -DOUT=<header> -P BuildCommit.cmake
execute_process(
  COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE commit
  RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT status EQUAL 0 OR commit STREQUAL "")
  set(commit "commit unknown")
else()
  execute_process(
    COMMAND git -C "${SOURCE}" log -1 --format=%cs
    OUTPUT_VARIABLE day
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(commit "commit ${commit} of ${day}")
endif()
set(text "// Generated at every build by cmake/BuildCommit.cmake.\n#pragma once\n\n#define ZORV_BUILD_COMMIT \"${commit}\"\n")
file(WRITE "${OUT}.new" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
