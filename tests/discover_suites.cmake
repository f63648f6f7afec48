# Writes the CTest file of one test executable: a test per suite, each run in a process of its own
# (--gtest_filter=Suite.*). A process per suite instead of one per test keeps the isolation between
# suites and saves most of the sanitizer build's start-up of each process. The instances of a
# value-parameterized suite instantiated as "Apart" (INSTANTIATE_TEST_SUITE_P(Apart, Suite, ...)) are
# a test each instead: the parts of a long sweep, which CTest then runs side by side, each well inside
# its time-out.
# Usage: cmake -D EXE=<test executable> -D OUT=<ctest file> -P discover_suites.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
                OUTPUT_VARIABLE _listed ERROR_VARIABLE _errors RESULT_VARIABLE _status TIMEOUT 60)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${_status}):\n${_listed}${_errors}")
endif()
get_filename_component(_dir ${EXE} DIRECTORY)
string(REPLACE "\n" ";" _lines "${_listed}")
set(_content "")
# OMP_THREAD_LIMIT=1: the OCR engine's worker threads spin while they wait, so recognitions running
# in parallel tests would starve each other and every other test on the machine.
macro(_add_ctest _name _filter)
  string(APPEND _content
         "add_test([=[${_name}]=] [==[${EXE}]==] [==[--gtest_filter=${_filter}]==])\n"
         "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY [==[${_dir}]==]"
         " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;OMP_THREAD_LIMIT=1]==])\n")
endmacro()
set(_apart FALSE)
foreach(_line IN LISTS _lines)
  # Suites stand at the line start ("Suite." or "Prefix/Suite.  # TypeParam = ..."), tests indented
  # ("  Test" or "  Test/Param  # GetParam() = ...").
  if(_line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(_suite ${CMAKE_MATCH_1})
    if(_suite MATCHES "^Apart/")
      set(_apart TRUE)
    else()
      set(_apart FALSE)
      _add_ctest(${_suite} "${_suite}.*")
    endif()
  elseif(_apart AND _line MATCHES "^  ([A-Za-z0-9_/]+)( .*)?$")
    _add_ctest(${_suite}.${CMAKE_MATCH_1} "${_suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE ${OUT} "${_content}")
