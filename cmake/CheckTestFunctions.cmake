cmake_minimum_required(VERSION 3.25)
# Fails when a QtTest binary registered one function a test holds a test
# function that is not registered (it would never run under ctest).
# -DBIN=<test binary> -DLISTED=<registered functions> -DIGNORED=<functions left out on purpose>
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${BIN} -functions
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BIN} -functions failed: ${rc}")
endif()
string(REPLACE "\n" ";" lines "${out}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "\\(\\)$" "" fn "${line}")
  string(STRIP "${fn}" fn)
  if(fn STREQUAL "")
    continue()
  endif()
  if(NOT fn IN_LIST LISTED AND NOT fn IN_LIST IGNORED)
    message(FATAL_ERROR "test function ${fn} of ${BIN} is not registered with ctest")
  endif()
endforeach()
