# find_package(Munchfire CONFIG COMPONENTS engine toolkit): Munchfire::engine (the platform) and
# Munchfire::toolkit (the library over it). The engine's static library links SDL2, Bullet, OpenGL
# through libepoxy and OpenAL; they are found here for the game's link, but none of their headers
# is offered to the game.
include(CMakeFindDependencyMacro)

set(_munchfire_components engine toolkit)
foreach(_munchfire_component IN LISTS Munchfire_FIND_COMPONENTS)
  if(NOT _munchfire_component IN_LIST _munchfire_components)
    set(Munchfire_FOUND FALSE)
    set(Munchfire_NOT_FOUND_MESSAGE
        "Munchfire has no component ${_munchfire_component} (it has: ${_munchfire_components})")
    return()
  endif()
  set(Munchfire_${_munchfire_component}_FOUND TRUE)
endforeach()

find_dependency(glm CONFIG)
# The toolkit writes saves on a thread of its own.
find_dependency(Threads)
find_dependency(nlohmann_json 3 CONFIG)
find_dependency(SDL2 CONFIG)
find_dependency(OpenAL)
# Bullet's Debian config mode is broken: its module gives the variables the wrapper takes.
find_dependency(Bullet MODULE)
find_dependency(PkgConfig)
if(NOT TARGET PkgConfig::EPOXY)
  pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
endif()
if(NOT TARGET PkgConfig::EPOXY)
  set(Munchfire_FOUND FALSE)
  set(Munchfire_NOT_FOUND_MESSAGE "Munchfire needs libepoxy, which pkg-config does not find")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/MunchfirePlatformTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/MunchfireTargets.cmake")
