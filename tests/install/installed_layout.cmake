# Installs the build into PREFIX, puts the check program next to the installed executable and
# runs it there and in the build tree: each must find its own data folder.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
if(NOT EXISTS "${PREFIX}/bin/zarvo")
  message(FATAL_ERROR "no installed program in ${PREFIX}/bin")
endif()
file(COPY "${CHECK}" DESTINATION "${PREFIX}/bin")
get_filename_component(check_name "${CHECK}" NAME)

function(expect_data program expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=ZV_DATA_DIR "${program}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT out STREQUAL "${expected}" OR NOT rc EQUAL 0)
    message(FATAL_ERROR "${program}: data folder \"${out}\" (exit ${rc}), expected \"${expected}\"")
  endif()
endfunction()

# The shipped data comes along: the default site, a widget package, a flag, the grid sheets.
foreach(f templates/themes/defaultV14.zva templates/widgets/sharebtn-Round/zv-share-rss.svg
          templates/images/flags/fr.svg templates/scripts/bootstrap/css/bootstrap-rtl.flat.min.css
          templates/scripts/css/reset.css)
  if(NOT EXISTS "${PREFIX}/share/zarvo/${f}")
    message(FATAL_ERROR "not installed: share/zarvo/${f}")
  endif()
endforeach()
expect_data("${PREFIX}/bin/${check_name}" "${PREFIX}/share/zarvo/")
expect_data("${CHECK}" "${BUILD_DIR}/data/")
file(REMOVE_RECURSE "${PREFIX}")
