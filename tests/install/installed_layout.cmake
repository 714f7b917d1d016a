# Installs the build into PREFIX, puts the check program next to the installed executable and
# runs it there and in the build tree: each must find its own data folder.
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
if(NOT EXISTS "${PREFIX}/bin/zarvo")
  message(FATAL_ERROR "no installed program in ${PREFIX}/bin")
endif()
# The desktop entry names the program and its icon "zarvo", as the program names itself.
foreach(f share/applications/zarvo.desktop share/icons/hicolor/scalable/apps/zarvo.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/zarvo.desktop" entry)
foreach(line "Exec=zarvo" "Icon=zarvo" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "zarvo.desktop lacks ${line}")
  endif()
endforeach()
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
# The lists made at build time are installed with the rest of the data.
foreach(f countries-en.txt countries-de.txt states-US-fr.txt states-BR-pt.txt LICENSE.iso-codes.txt)
  if(NOT EXISTS "${PREFIX}/share/zarvo/locale/${f}")
    message(FATAL_ERROR "not installed: share/zarvo/locale/${f}")
  endif()
endforeach()
expect_data("${CHECK}" "${BUILD_DIR}/data/")
# The icon is well-formed XML (xmllint, a peer: last, so that without it the
# entry ends skipped after every other check passed).
include("${PEER_RULE}")
zv_peer_program(XMLLINT xmllint "${PEERS}" PART)
if(XMLLINT)
  execute_process(COMMAND "${XMLLINT}" --noout "${PREFIX}/share/icons/hicolor/scalable/apps/zarvo.svg" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed icon is not well-formed")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
