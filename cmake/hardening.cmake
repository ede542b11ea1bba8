# The protections Debian builds its packages with, for the optimised builds that are installed:
# checked string and memory functions (they need optimisation, so not for Debug), canaries on the
# stack, and a relocation table resolved at start and then made read-only.
# Sanitizer and fuzzing builds have protections of their own and are never installed.
if(NOT TESSERA_SANITIZE AND NOT TESSERA_FUZZ AND NOT EMSCRIPTEN)
  set(optimised $<NOT:$<CONFIG:Debug>>)
  # Undefined first: a compiler that defines it already would report the second definition.
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                      $<${optimised}:-fstack-protector-strong>)
  add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
endif()
