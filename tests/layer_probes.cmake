# The layers above the engine cannot reach the platform libraries it wraps: a source that includes
# SDL or Bullet with a layer's include path and flags does not compile. Each probe is a one-line
# source built on demand (never by the default build) as one of the layer's own sources would be:
# linked to the layer for its usage requirements, with its compile options and definitions. The
# probes that must fail pass only on the compiler's missing-header error, so that a probe broken
# some other way does not pass; a control probe per layer includes one of its own headers and must
# compile.
set(probe_dir "${CMAKE_CURRENT_BINARY_DIR}/layer_probes")

function(munchfire_layer_probe name layer include)
  set(source "${probe_dir}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "#include ${include}\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(${name} PRIVATE ${layer})
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS)
    set_property(TARGET ${name} PROPERTY ${property} "$<TARGET_PROPERTY:${layer},${property}>")
  endforeach()
  add_test(NAME Layers.${name}
           COMMAND "${CMAKE_COMMAND}" --build "${PROJECT_BINARY_DIR}" --target ${name})
  # One build of the tree at a time: two would share its build log.
  set_tests_properties(Layers.${name} PROPERTIES LABELS unit RESOURCE_LOCK build_tree)
endfunction()

# layer, its control header, then the platform headers it must not see.
set(probed_layers
    "game|game/grid/grid_spacer.h"
    "toolkit|toolkit/save/save_system.h"
    "munchfire_app|app/folders.h")
foreach(entry IN LISTS probed_layers)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 layer)
  list(GET entry 1 own)
  munchfire_layer_probe(${layer}_IncludesItsOwnHeaders ${layer} "\"${own}\"")
  foreach(header SDL.h btBulletDynamicsCommon.h)
    string(REGEX REPLACE "\\.h$" "" stem "${header}")
    set(probe ${layer}_CannotInclude_${stem})
    munchfire_layer_probe(${probe} ${layer} "<${header}>")
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(Layers.${probe} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory|'${pattern}' file not found")
  endforeach()
endforeach()
