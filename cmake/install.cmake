# Where `cmake --install` and the packages put RukC. On Linux the usual tree
# (bin/, share/doc/rukc/, share/man/man1/); on Windows one folder, the zip's
# root, so that rukc.exe sits beside the README, the licence and the example
# it is tried on, and no manual page, which Windows has no reader for.
if(WIN32)
  set(RUKC_INSTALL_BINDIR .)
  set(RUKC_INSTALL_DOCDIR .)
else()
  include(GNUInstallDirs)
  set(RUKC_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(RUKC_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/rukc)
endif()

install(TARGETS rukc rukc-records RUNTIME DESTINATION ${RUKC_INSTALL_BINDIR})
# The compilers' version strings (the .comment section) serve no one who
# runs the programs; the Release programs, which the packages hold, go
# without them (strip keeps the section).
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT WIN32 AND CMAKE_OBJCOPY)
  foreach(program rukc rukc-records)
    add_custom_command(TARGET ${program} POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${program}>
                       VERBATIM)
  endforeach()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${RUKC_INSTALL_DOCDIR})
# Where the README's links lead: docs/ and bench/ beside it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/internals.md DESTINATION ${RUKC_INSTALL_DOCDIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/bench/RESULTS.md DESTINATION ${RUKC_INSTALL_DOCDIR}/bench)
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/rukc.1 ${PROJECT_SOURCE_DIR}/docs/rukc-records.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION ${RUKC_INSTALL_DOCDIR})
