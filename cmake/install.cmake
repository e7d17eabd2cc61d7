# `cmake --install build --prefix PREFIX`: the programs, the desktop entry with
# its icon and file type, and the examples under share/girdo/examples, where
# the program's file dialogs offer them.
include(GNUInstallDirs)

set(GIRDO_EXAMPLE_FILES
  examples/simply_supported.gdo
  examples/cantilever.gdo
  examples/two_span.gdo
  examples/propped_hinge_spring.gdo
  examples/load_cases.girdo
  examples/report.tex)

install(TARGETS girdo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${GIRDO_EXAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/girdo/examples)

# The program built here finds them the same way: build/share/girdo/examples
# beside build/bin.
foreach(file ${GIRDO_EXAMPLE_FILES})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/share/girdo/examples/${name} COPYONLY)
endforeach()

if(TARGET girdo_gui)
  install(TARGETS girdo_gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The desktop entry runs the installed program by its full path, so that the
  # menu entry works without the prefix's bin on PATH; the prefix is the one
  # of the install (`--prefix` included), known only when it runs.
  install(CODE "
    if(NOT IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
      set(bin \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    else()
      set(bin \"${CMAKE_INSTALL_BINDIR}\")
    endif()
    file(READ \"${CMAKE_CURRENT_SOURCE_DIR}/data/girdo.desktop\" entry)
    string(REPLACE \"Exec=girdo-gui \" \"Exec=\\\"\${bin}/girdo-gui\\\" \" entry \"\${entry}\")
    set(to \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    message(STATUS \"Installing: \${to}/girdo.desktop\")
    file(MAKE_DIRECTORY \"\${to}\")
    file(WRITE \"\${to}/girdo.desktop\" \"\${entry}\")
  ")
  install(FILES data/girdo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME girdo.xml)
  install(FILES data/icons/girdo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES data/icons/girdo-48.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME girdo.png)
  install(FILES data/icons/girdo-256.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME girdo.png)
endif()
