# One static library per source folder; its sources are picked up by name, so adding a
# file needs no edit here.
function(zv_library name dir)
  cmake_parse_arguments(ZV "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB _cpp CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _cpp)
    # A layer without code yet is an interface library, so dependents link already.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ZV_DEPS})
    if(EXISTS ${dir})
      target_include_directories(${name} INTERFACE ${dir})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${dir})
  target_link_libraries(${name} PUBLIC ${ZV_DEPS} PRIVATE ${ZV_PRIVATE_DEPS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/zvpch.h)
endfunction()

# One GoogleTest program per library, labelled by layer. Each test case is its own CTest
# test so that `ctest -j` spreads them over the cores.
function(zv_tests layer)
  cmake_parse_arguments(ZV "BROWSER" "MAIN" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_exe test_${layer})
  if(NOT ZV_MAIN)
    set(ZV_MAIN zv_testmain_core)
  endif()
  add_executable(${_exe} ${_src})
  target_link_libraries(${_exe} PRIVATE ${ZV_DEPS} ${ZV_MAIN} zv_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${_exe} REUSE_FROM zv_testsupport)
  add_dependencies(${_exe} zv_data)
  set(_env "ZV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "ZV_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures"
           "ZV_DATA_DIR=${ZV_DATA_DIR}" "QT_QPA_PLATFORM=offscreen")
  if(ZV_BROWSER)
    # The browser needs a real display server and no sandbox inside containers.
    add_test(NAME ${layer} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${_exe}>)
    set_tests_properties(${layer} PROPERTIES LABELS ${layer} TIMEOUT 300
      ENVIRONMENT "${_env};QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
  else()
    # The test mains set the same variables themselves (zvtest::InitEnvironment), since a list
    # does not survive gtest_discover_tests' generated script.
    gtest_discover_tests(${_exe}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${layer}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
