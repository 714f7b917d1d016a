# A test program run where its peers cannot be found (PATH empty of programs) must not pass:
# under CI=true it fails and names the missing peer; elsewhere it ends skipped (exit code 77).
foreach(_var PROGRAM FILTER)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=/nonexistent CI=true ${PROGRAM} --gtest_filter=${FILTER}
  RESULT_VARIABLE _ci OUTPUT_VARIABLE _ci_out ERROR_VARIABLE _ci_out)
if(_ci EQUAL 0 OR _ci EQUAL 77 OR NOT _ci_out MATCHES "every peer must be installed")
  message(FATAL_ERROR "under CI=true a missing peer did not fail the run (exit ${_ci}):\n${_ci_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CI PATH=/nonexistent ${PROGRAM} --gtest_filter=${FILTER}
  RESULT_VARIABLE _dev OUTPUT_VARIABLE _dev_out ERROR_VARIABLE _dev_out)
if(NOT _dev EQUAL 77 OR NOT _dev_out MATCHES "SKIPPED")
  message(FATAL_ERROR "without CI a missing peer did not end the run skipped (exit ${_dev}):\n${_dev_out}")
endif()
