# The layers (engine, toolkit, game, the application's library): one static library each, made
# of every source below the layer's folder, one folder per subsystem.

# One library target per layer. Options: ALONE <files...> are compiled outside the unity batches;
# EXCLUDE <files...> (relative to `dir`) are left out, such as a main() built on its own. The other
# arguments are the layer's dependencies.
function(munchfire_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "ALONE;EXCLUDE")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(excluded IN LISTS layer_EXCLUDE)
    list(REMOVE_ITEM srcs "${dir}/${excluded}")
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${layer_UNPARSED_ARGUMENTS})
  munchfire_warnings(${target})
  munchfire_unity(${target} ALONE ${layer_ALONE})
  munchfire_precompile(${target} LIBRARY)
endfunction()
