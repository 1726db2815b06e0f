# The layers (engine, toolkit, game, the application's library): one static library each, made
# of every source below the layer's folder, one folder per subsystem.

# Where the installed package keeps the layers' headers, as include/munchfire/engine/... so that
# its users include them as the layers do ("engine/core/world.h").
set(MUNCHFIRE_INCLUDE_DIR include/munchfire)

# One library target per layer. Options: ALONE <files...> are compiled outside the unity batches;
# EXCLUDE <files...> (relative to `dir`) are left out, such as a main() built on its own; PRIVATE
# <targets...> are dependencies that only the layer's own sources see (its users link them, but
# cannot include them). The other arguments are the layer's public dependencies.
function(munchfire_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "ALONE;EXCLUDE;PRIVATE")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(excluded IN LISTS layer_EXCLUDE)
    list(REMOVE_ITEM srcs "${dir}/${excluded}")
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${MUNCHFIRE_INCLUDE_DIR}>)
  target_link_libraries(${target} PUBLIC ${layer_UNPARSED_ARGUMENTS} PRIVATE ${layer_PRIVATE})
  munchfire_warnings(${target})
  munchfire_unity(${target} ALONE ${layer_ALONE})
  munchfire_precompile(${target} LIBRARY)
endfunction()
