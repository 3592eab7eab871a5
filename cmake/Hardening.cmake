# The hardening distributions expect of a program: position-independent code, a strong stack
# protector, fortified libc calls (they need the optimiser, so not in Debug builds) and a
# read-only relocation table bound at start-up (full RELRO, BIND_NOW). The browser page has
# none of these to harden: WebAssembly has no stack to smash and no relocation table.
option(TOLVA_HARDENING "Build with the usual distribution hardening flags" ON)
if(TOLVA_HARDENING AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>"
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
