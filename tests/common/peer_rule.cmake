# The missing-peer rule for the CTest entries that are scripts rather than test programs (the
# same rule as NeedPeer in zvTestSupport): a peer of tests/common/peers.txt is looked up on the
# PATH when the entry runs, never when the build is configured. Without it the entry ends
# skipped (its CTest entry sets SKIP_REGULAR_EXPRESSION to ZV_PEER_SKIPPED) and names the peer
# and its Debian package; under CI=true it fails.
#
# As a script (cmake -DPEER=<program> -DPEERS=<peers.txt> -P peer_rule.cmake -- <args>): runs the
# peer with the arguments after "--", and fails when the peer fails.
# As a module (include()): zv_peer_program(<var> <program> <peers.txt> [PART]) sets <var> to the
# peer's path, or reports it missing (PART: only a part of the entry did not run) and sets
# <var> to "".
cmake_minimum_required(VERSION 3.21)

function(zv_peer_program var program peers)
  find_program(_zv_peer "${program}" NO_CACHE)
  if(_zv_peer)
    set(${var} "${_zv_peer}" PARENT_SCOPE)
    return()
  endif()
  set(${var} "" PARENT_SCOPE)
  set(_package "")
  file(STRINGS "${peers}" _lines)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #]+) +([^ ]+)$" AND CMAKE_MATCH_1 STREQUAL program)
      set(_package "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(NOT _package)
    message(FATAL_ERROR "${program} is not a peer of ${peers}")
  endif()
  if("$ENV{CI}" STREQUAL "true")
    # Unformatted first (FATAL_ERROR wraps its text).
    message("${program} (Debian package ${_package}) is missing; under CI=true every peer must be installed (scripts/setup.sh)")
    message(FATAL_ERROR "a peer is missing")
  endif()
  if("PART" IN_LIST ARGN)
    message("${program} (Debian package ${_package}) is missing: that part of the test did not run")
  else()
    message("${program} (Debian package ${_package}) is missing: the test did not run")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(_var PEER PEERS)
    if(NOT ${_var})
      message(FATAL_ERROR "${_var} is not set")
    endif()
  endforeach()
  set(_args "")
  set(_after OFF)
  math(EXPR _last "${CMAKE_ARGC} - 1")
  foreach(_i RANGE 1 ${_last})
    if(_after)
      list(APPEND _args "${CMAKE_ARGV${_i}}")
    elseif(CMAKE_ARGV${_i} STREQUAL "--")
      set(_after ON)
    endif()
  endforeach()
  zv_peer_program(_program "${PEER}" "${PEERS}")
  if(NOT _program)
    return()
  endif()
  execute_process(COMMAND "${_program}" ${_args} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${PEER} ended with ${_rc}")
  endif()
endif()
