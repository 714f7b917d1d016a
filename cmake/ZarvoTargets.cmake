# The folders below dir (dir itself included) that hold headers: a file includes another by
# its bare name, wherever in the library's sub-folders it lives.
function(zv_header_dirs out dir)
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(_dirs ${dir})
  foreach(_h ${_headers})
    get_filename_component(_d ${_h} DIRECTORY)
    list(APPEND _dirs ${_d})
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  set(${out} ${_dirs} PARENT_SCOPE)
endfunction()

# One static library per source folder and its sub-folders; sources are picked up by name,
# so adding a file needs no edit here.
function(zv_library name dir)
  cmake_parse_arguments(ZV "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB_RECURSE _cpp CONFIGURE_DEPENDS ${dir}/*.cpp)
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
  zv_header_dirs(_incdirs ${dir})
  target_include_directories(${name} PUBLIC ${_incdirs})
  target_link_libraries(${name} PUBLIC ${ZV_DEPS} PRIVATE ${ZV_PRIVATE_DEPS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/zvpch.h)
endfunction()

# One GoogleTest program per library, labelled by layer. Each test case is its own CTest
# test so that `ctest -j` spreads them over the cores.
function(zv_tests layer)
  cmake_parse_arguments(ZV "BROWSER" "MAIN;LABEL" "DEPS" ${ARGN})
  if(NOT ZV_LABEL)
    set(ZV_LABEL ${layer})
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_exe test_${layer})
  if(NOT ZV_MAIN)
    set(ZV_MAIN zv_testmain_core)
  endif()
  add_executable(${_exe} ${_src})
  # Test helpers of a layer sit at the top of its folder; tests in sub-folders include them.
  target_include_directories(${_exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${_exe} PRIVATE ${ZV_DEPS} ${ZV_MAIN} zv_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${_exe} REUSE_FROM zv_testsupport)
  add_dependencies(${_exe} zv_data)
  set(_env "ZV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "ZV_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures"
           "ZV_DATA_DIR=${ZV_DATA_DIR}" "QT_QPA_PLATFORM=offscreen")
  if(ZV_BROWSER)
    # The browser needs a real display server and no sandbox inside containers.
    add_test(NAME ${layer} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${_exe}>)
    set_tests_properties(${layer} PROPERTIES LABELS ${ZV_LABEL} TIMEOUT 300
      ENVIRONMENT "${_env};QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
  else()
    # The test mains set the same variables themselves (zvtest::InitEnvironment), since a list
    # does not survive gtest_discover_tests' generated script.
    gtest_discover_tests(${_exe}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${ZV_LABEL}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# A CTest entry of its own for some suites of a browser test program (a gtest filter), so that
# they can be run by name.
function(zv_browser_test_subset layer label name filter)
  add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:test_${layer}> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 300
    ENVIRONMENT "ZV_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZV_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;ZV_DATA_DIR=${ZV_DATA_DIR};QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
endfunction()
