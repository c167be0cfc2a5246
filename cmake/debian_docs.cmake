# Run by CPack in each package's staging folder before it is packed (see
# CPACK_PRE_BUILD_SCRIPTS in packaging.cmake). Only the Debian package is
# changed: Debian policy wants its manual pages and its changelog compressed
# with gzip -9n, and the licence as /usr/share/doc/rukc/copyright in the
# machine-readable format; lintian reads its overrides from
# /usr/share/lintian/overrides/rukc. The tar keeps the plain pages that
# `cmake --install` puts in a prefix.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/rukc")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# gzip -9n: the best compression, and neither the name nor the time of the
# file in the header, so the same sources give the same package.
function(rukc_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endfunction()

# What lintian is told it need not say, each with its reason.
file(COPY "${CPACK_RUKC_SOURCE_DIR}/cmake/debian/lintian-overrides"
     DESTINATION "${root}/share/lintian/overrides" FILE_PERMISSIONS ${readable})
file(RENAME "${root}/share/lintian/overrides/lintian-overrides" "${root}/share/lintian/overrides/rukc")

file(GLOB pages "${root}/share/man/man1/*.1")
foreach(page IN LISTS pages)
  rukc_gzip("${page}")
endforeach()

configure_file("${CPACK_RUKC_SOURCE_DIR}/cmake/debian/changelog" "${doc}/changelog.Debian" COPYONLY)
file(CHMOD "${doc}/changelog.Debian" PERMISSIONS ${readable})
rukc_gzip("${doc}/changelog.Debian")

# The copyright file says what LICENSE says: its copyright line, and its
# text from "Permission" on as the licence's body (each line indented, an
# empty line as ".").
file(READ "${CPACK_RUKC_SOURCE_DIR}/LICENSE" license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" ignored "${license}")
set(holders "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" start)
if(holders STREQUAL "" OR start EQUAL -1)
  message(FATAL_ERROR "LICENSE is not the MIT licence with its copyright line")
endif()
string(SUBSTRING "${license}" ${start} -1 body)
string(STRIP "${body}" body)
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")
file(WRITE "${doc}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: RukC\n"
  "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: Expat\n"
  "\n"
  "License: Expat\n"
  " ${body}\n")
file(CHMOD "${doc}/copyright" PERMISSIONS ${readable})
