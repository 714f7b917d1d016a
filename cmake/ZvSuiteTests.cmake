# Run by CTest before the tests start (see zv_suite_tests in ZarvoTargets.cmake): lists the
# test program's suites and adds one CTest test per suite, which runs that suite's cases in one
# process. Starting a process with Qt for each of some 3,000 cases cost more than the cases.
# Tests are named <layer>.<suite>. Inputs: ZV_EXE, ZV_LAYER, ZV_LABEL, ZV_OUT (the file of add_test calls CTest includes next).
if(NOT EXISTS "${ZV_EXE}")
  file(WRITE "${ZV_OUT}" "add_test([==[${ZV_LAYER}_NOT_BUILT]==] [==[${ZV_EXE}]==])\n")
  return()
endif()
set(_stamp "${ZV_OUT}.stamp")
if(EXISTS "${ZV_OUT}" AND EXISTS "${_stamp}" AND NOT "${ZV_EXE}" IS_NEWER_THAN "${_stamp}")
  return()
endif()
execute_process(COMMAND "${ZV_EXE}" --gtest_list_tests OUTPUT_VARIABLE _list RESULT_VARIABLE _rc
                ERROR_VARIABLE _err TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${ZV_EXE} failed (${_rc}):\n${_list}\n${_err}")
endif()
string(REPLACE ";" "\\;" _list "${_list}")
string(REPLACE "\n" ";" _lines "${_list}")
set(_script "")
foreach(_line IN LISTS _lines)
  # Suites start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ..."); cases are
  # indented below them.
  if(_line MATCHES "^([^ #]+)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    string(APPEND _script
      "add_test([==[${ZV_LAYER}.${_suite}]==] [==[${ZV_EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n"
      "set_tests_properties([==[${ZV_LAYER}.${_suite}]==] PROPERTIES LABELS ${ZV_LABEL} SKIP_RETURN_CODE 77)\n")
  endif()
endforeach()
file(WRITE "${ZV_OUT}" "${_script}")
file(TOUCH "${_stamp}")
