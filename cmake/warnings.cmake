# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
function(munchfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wimplicit-fallthrough)
endfunction()
