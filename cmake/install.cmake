# Where `cmake --install` and the packages put RukC. On Linux the usual tree
# (bin/, share/doc/rukc/); on Windows one folder, the zip's root, so that
# rukc.exe sits beside the README and the example it is tried on.
if(WIN32)
  set(RUKC_INSTALL_BINDIR .)
  set(RUKC_INSTALL_DOCDIR .)
else()
  include(GNUInstallDirs)
  set(RUKC_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(RUKC_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/rukc)
endif()

install(TARGETS rukc rukc-records RUNTIME DESTINATION ${RUKC_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${RUKC_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION ${RUKC_INSTALL_DOCDIR})
