# The Qt 6 desktop program girdo-gui and the window library the UI tests share.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

set(CMAKE_AUTOMOC ON)

file(GLOB GIRDO_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/qt/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/qt/*.h
  ${CMAKE_SOURCE_DIR}/src/shell/*_window.cpp
  ${CMAKE_SOURCE_DIR}/src/shell/*_window.h
  ${CMAKE_SOURCE_DIR}/src/present/*_window.cpp
  ${CMAKE_SOURCE_DIR}/src/present/*_window.h
  ${CMAKE_SOURCE_DIR}/src/editing/*_window.cpp
  ${CMAKE_SOURCE_DIR}/src/editing/*_window.h
  ${CMAKE_SOURCE_DIR}/src/setup/*_window.cpp
  ${CMAKE_SOURCE_DIR}/src/setup/*_window.h)
add_library(girdo_ui STATIC ${GIRDO_UI_SOURCES})
target_link_libraries(girdo_ui PUBLIC girdo_core Qt6::Widgets)
target_compile_definitions(girdo_ui PUBLIC QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER)

add_executable(girdo_gui src/gui/main.cpp)
set_target_properties(girdo_gui PROPERTIES OUTPUT_NAME girdo-gui)
target_link_libraries(girdo_gui PRIVATE girdo_ui)
# `girdo` starts girdo-gui from its own directory; build them together.
add_dependencies(girdo girdo_gui)

# Development tools: not part of AppDir.
add_executable(girdo_screenshot src/gui/screenshot_main.cpp)
target_link_libraries(girdo_screenshot PRIVATE girdo_ui)
set_target_properties(girdo_screenshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_executable(girdo_gui_timing bench/gui_timing.cpp)
target_link_libraries(girdo_gui_timing PRIVATE girdo_ui)
target_compile_definitions(girdo_gui_timing PRIVATE GIRDO_EXAMPLES="${CMAKE_SOURCE_DIR}/examples")
set_target_properties(girdo_gui_timing PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# A scripted walk along the user road with a screenshot of every window.
add_executable(girdo_tour tools/tour.cpp)
target_link_libraries(girdo_tour PRIVATE girdo_ui Qt6::Test)
set_target_properties(girdo_tour PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
