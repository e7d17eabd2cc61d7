# The Qt-free core library: its sources and the version header. One list for
# the desktop build (src/CMakeLists.txt) and the WebAssembly build
# (web/CMakeLists.txt), so that both compile exactly the same core.

# The program's version; the user sees it as "2.01.0003" for 2.1.3.
set(GIRDO_VERSION 2.1.3)

set(GIRDO_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src)
cmake_path(NORMAL_PATH GIRDO_SOURCE_DIR)

set(GIRDO_CORE_SOURCES
  platform/canvas.cpp
  platform/exact_scale.cpp
  platform/general_format.cpp
  platform/number_text.cpp
  platform/page.cpp
  platform/quoted_name.cpp
  platform/run_time_failure.cpp
  platform/safe_file.cpp
  platform/sci_text.cpp
  platform/shift_jis.cpp
  platform/svg_canvas.cpp
  platform/text_file.cpp
  model/assembly.cpp
  model/beam_model.cpp
  model/envelope.cpp
  model/influence_line.cpp
  model/mechanism.cpp
  model/messages.cpp
  model/moving_load.cpp
  model/output_files.cpp
  model/polynomial.cpp
  model/project.cpp
  model/result_summary.cpp
  model/results_file.cpp
  model/solution.cpp
  model/solver.cpp
  model/units.cpp
  setup/project_file.cpp
  setup/setup_file.cpp
  editing/edit_rules.cpp
  editing/model_code.cpp
  editing/model_edits.cpp
  editing/case_texts.cpp
  editing/project_edits.cpp
  present/envelope_csv.cpp
  present/envelope_diagrams.cpp
  present/influence_drawing.cpp
  present/moving_load_drawing.cpp
  present/influence_texts.cpp
  present/label_layout.cpp
  present/load_sketch.cpp
  present/mechanism_sketch.cpp
  present/model_sketch.cpp
  present/page_drawing.cpp
  present/picture_writer.cpp
  present/result_bands.cpp
  present/result_diagrams.cpp
  present/result_marks.cpp
  present/results_csv.cpp
  present/rigidity_export.cpp
  present/stress_state.cpp
  present/summary_text.cpp
  present/support_sketch.cpp
  run/analysis_run.cpp
  run/envelope_page.cpp
  run/influence_messages.cpp
  run/results_page.cpp
  run/run_messages.cpp
  shell/data_folder.cpp
  shell/desktop_settings.cpp
  shell/document.cpp
  shell/menu_texts.cpp
  shell/recovery.cpp
  shell/results_view.cpp
  shell/settings.cpp
  shell/shuffle_images.cpp
  shell/units_settings.cpp)
list(TRANSFORM GIRDO_CORE_SOURCES PREPEND ${GIRDO_SOURCE_DIR}/)

function(girdo_zero_padded value width out_var)
  set(text "${value}")
  string(LENGTH "${text}" length)
  while(length LESS width)
    string(PREPEND text "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# girdo_add_core(TARGET): the core library TARGET with its generated version
# header.
function(girdo_add_core target)
  string(REPLACE "." ";" parts ${GIRDO_VERSION})
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  girdo_zero_padded(${minor} 2 minor)
  girdo_zero_padded(${patch} 4 patch)
  set(GIRDO_VERSION_TEXT "${major}.${minor}.${patch}")
  configure_file(${GIRDO_SOURCE_DIR}/model/version.h.in
                 ${CMAKE_CURRENT_BINARY_DIR}/generated/model/version.h @ONLY)
  add_library(${target} STATIC ${GIRDO_CORE_SOURCES})
  target_include_directories(${target} PUBLIC ${GIRDO_SOURCE_DIR}
                                              ${CMAKE_CURRENT_BINARY_DIR}/generated)
  target_compile_definitions(${target} PRIVATE GIRDO_CONTACT="${GIRDO_CONTACT}")
  # The moving load's sweep updates a hundred and more cubics at each
  # breakpoint in loops written without branches: GCC runs them on two values
  # at once when its cost model is allowed to weigh the loop (the same
  # operations in the same order: the results do not change).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${GIRDO_SOURCE_DIR}/model/moving_load.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS "-fvect-cost-model=dynamic")
  endif()
  # nlohmann-json (header only) reads and writes the project files. The
  # WebAssembly build takes Debian's headers without the rest of the system's
  # include folder, whose C library headers are not emscripten's.
  if(EMSCRIPTEN)
    set(json_include ${CMAKE_CURRENT_BINARY_DIR}/json-include)
    file(MAKE_DIRECTORY ${json_include})
    file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
    target_include_directories(${target} SYSTEM PUBLIC ${json_include})
  else()
    target_link_libraries(${target} PUBLIC nlohmann_json::nlohmann_json)
  endif()
endfunction()
