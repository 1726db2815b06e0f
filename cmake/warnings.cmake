# Our own code is held to these warnings; third-party headers come in as SYSTEM includes. The
# presets and CI make them errors; a plain build only reports them, since another compiler or
# optimisation level may warn where ours does not.
option(MUNCHFIRE_WERROR "Treat compiler warnings in our own code as errors" OFF)
function(munchfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wimplicit-fallthrough)
  if(MUNCHFIRE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
