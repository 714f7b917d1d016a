# One row of the PeersMissing table (tests/CMakeLists.txt): a test program's suites that need
# peers, run where none of the peers of tests/common/peers.txt can be found. The PATH is a
# stand-in folder that links every program of the real PATH but the peers, so that the shell,
# the display wrapper and the system's own programs are still there. Without CI the run must end skipped
# (exit code 77), say which peer is missing and fail nothing; under CI=true it must fail and
# say that every peer must be installed.
#
# Inputs: PROGRAM, FILTER, PEERS (peers.txt), STANDIN (a folder of this row's own), and
# BROWSER (ON to run on a display of its own through WITH_DISPLAY, tests/common/with-display.sh). With SETUP (scripts/setup.sh) instead, it checks that
# setup installs the package of every peer. With SCRIPT (tests/common/peer_rule.cmake) instead
# of PROGRAM and FILTER, it runs the rule of the entries that are scripts for node: without CI
# it must say so as CTest's skip expression of those entries expects, under CI=true fail.
cmake_minimum_required(VERSION 3.20)
if(SETUP)
  file(READ "${SETUP}" _setup)
  # The list runs from "PACKAGES=(" to the ")" alone on a line; comments may hold brackets.
  string(FIND "${_setup}" "PACKAGES=(" _start)
  string(SUBSTRING "${_setup}" ${_start} -1 _list)
  string(FIND "${_list}" "\n)" _end)
  string(SUBSTRING "${_list}" 10 ${_end} _list)
  string(REGEX REPLACE "#[^\n]*" "" _list "${_list}")
  string(REGEX REPLACE "[ \t\n]+" ";" _packages "${_list}")
  file(STRINGS "${PEERS}" _lines)
  set(_missing "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^[^ #]+ +([^ ]+)$" AND NOT CMAKE_MATCH_1 IN_LIST _packages)
      list(APPEND _missing "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(_missing)
    list(REMOVE_DUPLICATES _missing)
    message(FATAL_ERROR "packages of tests/common/peers.txt that scripts/setup.sh does not install: ${_missing}")
  endif()
  return()
endif()
set(_needed PROGRAM FILTER PEERS STANDIN)
if(SCRIPT)
  set(_needed SCRIPT PEERS STANDIN)
endif()
foreach(_var IN LISTS _needed)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

# The stand-in PATH.
file(STRINGS "${PEERS}" _lines)
set(_peers "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #:]+) +[^ ]+$")
    list(APPEND _peers "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(REMOVE_RECURSE "${STANDIN}")
file(MAKE_DIRECTORY "${STANDIN}")
string(REPLACE ":" ";" _path "$ENV{PATH}")
foreach(_dir IN LISTS _path)
  if(NOT IS_DIRECTORY "${_dir}")
    continue()
  endif()
  file(GLOB _programs LIST_DIRECTORIES false "${_dir}/*")
  # A bracket in a name ("[") would join list elements: such names are left out.
  string(REGEX REPLACE "[][]" "?" _programs "${_programs}")
  foreach(_program IN LISTS _programs)
    if(_program MATCHES "\\?")
      continue()
    endif()
    get_filename_component(_name "${_program}" NAME)
    if(NOT _name IN_LIST _peers AND NOT EXISTS "${STANDIN}/${_name}" AND NOT IS_SYMLINK "${STANDIN}/${_name}")
      file(CREATE_LINK "${_program}" "${STANDIN}/${_name}" SYMBOLIC)
    endif()
  endforeach()
endforeach()

if(SCRIPT)
  set(_run ${CMAKE_COMMAND} -E env PATH=${STANDIN} ${CMAKE_COMMAND} -DPEER=node -DPEERS=${PEERS} -P ${SCRIPT} -- --version)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CI ${_run}
    RESULT_VARIABLE _dev OUTPUT_VARIABLE _dev_out ERROR_VARIABLE _dev_out)
  if(NOT _dev EQUAL 0 OR NOT _dev_out MATCHES "node \\(Debian package nodejs\\) is missing: the test did not run")
    message(FATAL_ERROR "without node and CI, the script did not say it was skipped (exit ${_dev}):\n${_dev_out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CI=true ${_run}
    RESULT_VARIABLE _ci OUTPUT_VARIABLE _ci_out ERROR_VARIABLE _ci_out)
  if(_ci EQUAL 0 OR NOT _ci_out MATCHES "every peer must be installed" OR _ci_out MATCHES "\\) is missing: th")
    message(FATAL_ERROR "without node under CI=true, the script did not fail (exit ${_ci}):\n${_ci_out}")
  endif()
  # With node on the path it runs node.
  find_program(_node node NO_CACHE)
  if(_node)
    execute_process(COMMAND ${CMAKE_COMMAND} -DPEER=node -DPEERS=${PEERS} -P ${SCRIPT} -- -e "console.log('ran'+' node')"
      RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    if(NOT _rc EQUAL 0 OR NOT _out MATCHES "ran node")
      message(FATAL_ERROR "with node the script did not run it (exit ${_rc}):\n${_out}")
    endif()
  endif()
  file(REMOVE_RECURSE "${STANDIN}")
  message(STATUS "the scripts' rule: skipped without CI, failed under CI=true")
  return()
endif()

set(_run ${PROGRAM} --gtest_filter=${FILTER})
if(BROWSER)
  set(_run ${WITH_DISPLAY} -s "-screen 0 1280x1024x24" ${CMAKE_COMMAND} -E env PATH=${STANDIN} ${_run})
else()
  set(_run ${CMAKE_COMMAND} -E env PATH=${STANDIN} ${_run})
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CI ${_run}
  RESULT_VARIABLE _dev OUTPUT_VARIABLE _dev_out ERROR_VARIABLE _dev_out)
if(NOT _dev EQUAL 77 OR _dev_out MATCHES "\\[  FAILED  \\]" OR NOT _dev_out MATCHES "is missing: (the|that part of the) test did not run")
  message(FATAL_ERROR "without the peers and CI, ${FILTER} did not end skipped (exit ${_dev}):\n${_dev_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env CI=true ${_run}
  RESULT_VARIABLE _ci OUTPUT_VARIABLE _ci_out ERROR_VARIABLE _ci_out)
if(_ci EQUAL 0 OR _ci EQUAL 77 OR NOT _ci_out MATCHES "every peer must be installed")
  message(FATAL_ERROR "without the peers under CI=true, ${FILTER} did not fail (exit ${_ci}):\n${_ci_out}")
endif()
file(REMOVE_RECURSE "${STANDIN}")
message(STATUS "${FILTER}: skipped without CI, failed under CI=true")
