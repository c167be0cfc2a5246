# The Windows programs carry a version resource (product RukC, the version
# of the project() line as four numbers, a description, the copyright line
# of LICENSE) and a manifest that makes them long-path aware.
# rukc_windows_resources(TARGET DESCRIPTION) adds both to TARGET.
enable_language(RC)

# "1.00" is 1.0.0.0: each part a number, missing parts 0.
set(RUKC_RC_PARTS)
foreach(part IN ITEMS MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  math(EXPR number "${number}")
  list(APPEND RUKC_RC_PARTS ${number})
endforeach()
list(JOIN RUKC_RC_PARTS "," RUKC_RC_VERSION_COMMAS)
list(JOIN RUKC_RC_PARTS "." RUKC_RC_VERSION_DOTS)

file(READ "${PROJECT_SOURCE_DIR}/LICENSE" rukc_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" RUKC_RC_COPYRIGHT "${rukc_license}")
set(RUKC_RC_COMPANY "${CMAKE_MATCH_1}")
if(RUKC_RC_COPYRIGHT STREQUAL "")
  message(FATAL_ERROR "LICENSE has no copyright line")
endif()

set(RUKC_MANIFEST "${PROJECT_SOURCE_DIR}/cmake/windows/rukc.manifest")

function(rukc_windows_resources target description)
  set(RUKC_RC_DESCRIPTION "${description}")
  set(RUKC_RC_INTERNAL_NAME "${target}")
  set(RUKC_RC_FILE_NAME "${target}.exe")
  if(MSVC)
    # The linker embeds a manifest of its own; CMake merges this one into it.
    set(RUKC_RC_MANIFEST_LINE "")
    target_sources(${target} PRIVATE "${RUKC_MANIFEST}")
  else()
    # 1: the manifest of the process (CREATEPROCESS_MANIFEST_RESOURCE_ID),
    # 24: RT_MANIFEST.
    set(RUKC_RC_MANIFEST_LINE "1 24 \"${RUKC_MANIFEST}\"")
  endif()
  set(rc "${PROJECT_BINARY_DIR}/generated/${target}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/windows/version.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  # The resource is rebuilt when the manifest changes.
  set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${RUKC_MANIFEST}")
endfunction()
