# The release packages, made by `make dist`: a zip from the Windows build, a
# tar and a Debian package from the Linux build. Their version is the one of
# the project() line, as is the version the tool prints.
set(CPACK_PACKAGE_NAME rukc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "RukC maintainers <maintainers@users.noreply.c-seed-61371a4c.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "user keyword file (USERTYPE.DAT) for Visual Studio from C/C++ headers")
# One string, its lines as the Debian control file shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "RukC reads the headers of a C or C++ project, found by walking a\n"
    "directory tree or listed in a Visual Studio project file (dsp, vcproj,\n"
    "vcxproj), and writes the names they declare, one per line, to a user\n"
    "keyword file for the Visual Studio editor. All text is Shift_JIS\n"
    "(code page 932).")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(RUKC_PACKAGE_SYSTEM win64)
  else()
    set(RUKC_PACKAGE_SYSTEM win32)
  endif()
  set(CPACK_GENERATOR ZIP)
  # The zip unpacks into one folder of its own name, rukc.exe in it.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(RUKC_PACKAGE_SYSTEM linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_GENERATOR TGZ DEB)
  # rukc_<version>_<architecture>.deb, the architecture as dpkg names it.
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The first Debian revision of the upstream version: 1.00-1, a package
  # that is not native, so its changelog is changelog.Debian.gz.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  # dpkg-shlibdeps (package dpkg-dev) lists the libraries the binaries link.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The Debian package's changelog, copyright file and compressed manual
  # pages, made in its staging folder.
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_docs.cmake)
  set(CPACK_RUKC_SOURCE_DIR ${PROJECT_SOURCE_DIR})
endif()
set(CPACK_PACKAGE_FILE_NAME rukc-${PROJECT_VERSION}-${RUKC_PACKAGE_SYSTEM})

include(CPack)
