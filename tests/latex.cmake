# The LaTeX report test: analyses an example with `girdo analyse` and compiles
# examples/report.tex around its four picture files with latex, in English and
# in Japanese (whose picture files carry a Shift-JIS comment). The test fails
# when girdo fails or latex reports an error.
#
# Included from tests/CMakeLists.txt it registers the test; run with -P it is
# the test itself.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(GIRDO_LATEX latex)
  # The richest example.
  set(_girdo_setup ${CMAKE_SOURCE_DIR}/examples/propped_hinge_spring.gdo)
  add_test(NAME latex_report
    COMMAND ${CMAKE_COMMAND}
      -DGIRDO=$<TARGET_FILE:girdo>
      -DLATEX=${GIRDO_LATEX}
      -DREPORT=${CMAKE_SOURCE_DIR}/examples/report.tex
      -DSETUP=${_girdo_setup}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/latex_report
      -P ${CMAKE_CURRENT_LIST_FILE})
  # Without latex (texlive-latex-base and texlive-pictures, installed by
  # tools/install-deps) the test reports itself skipped.
  set_tests_properties(latex_report PROPERTIES SKIP_REGULAR_EXPRESSION "latex not found")
  return()
endif()

if(NOT LATEX)
  message("latex not found: install texlive-latex-base and texlive-pictures")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
foreach(variant "en;1" "ja;-1")
  list(GET variant 0 lang)
  list(GET variant 1 sign)
  set(out ${WORK}/${lang})
  file(MAKE_DIRECTORY ${out})
  execute_process(
    COMMAND ${GIRDO} analyse ${SETUP} --out ${out} --lang ${lang} --moment-sign ${sign}
    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "girdo analyse (${lang}) failed with ${rc}:\n${log}")
  endif()
  foreach(f Girdo-r.tex Girdo-d.tex Girdo-s.tex Girdo-m.tex)
    if(NOT EXISTS ${out}/${f})
      message(FATAL_ERROR "girdo analyse (${lang}) did not write ${f}")
    endif()
  endforeach()

  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "TEXINPUTS=${out}:"
            ${LATEX} -interaction=nonstopmode -halt-on-error ${REPORT}
    WORKING_DIRECTORY ${out}
    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  string(REGEX MATCHALL "\n![^\n]*" errors "${log}")
  if(NOT rc EQUAL 0 OR errors OR NOT EXISTS ${out}/report.dvi)
    message(FATAL_ERROR "latex (${lang}) reported an error (exit ${rc}):${errors}\n${log}")
  endif()
  message(STATUS "report.tex (${lang}) compiled: ${out}/report.dvi")
endforeach()
