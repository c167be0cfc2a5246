# The hardening that distributions build their packages with, on ELF
# systems: every build is a position-independent executable; the optimised
# builds also get checked buffer functions (_FORTIFY_SOURCE=2), stack
# protectors, and relocations read-only and bound at start (RELRO,
# BIND_NOW). The tests run the RelWithDebInfo build, so they run the code as
# the Release packages hold it. The sanitizer and Debug builds stay without
# the last three: _FORTIFY_SOURCE needs the optimiser.
if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(rukc_hardened "$<CONFIG:Release,RelWithDebInfo>")
# -U first: a _FORTIFY_SOURCE the compiler or CXXFLAGS set already would
# make -D a redefinition.
add_compile_options("$<${rukc_hardened}:-U_FORTIFY_SOURCE>"
                    "$<${rukc_hardened}:-D_FORTIFY_SOURCE=2>"
                    "$<${rukc_hardened}:-fstack-protector-strong>")
add_link_options("$<${rukc_hardened}:LINKER:-z,relro,-z,now>")
