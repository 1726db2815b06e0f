# The two platform libraries the engine links through a wrapper of its own, made once Bullet and
# epoxy are found: by the build (cmake/dependencies.cmake) and by the installed package's
# MunchfireConfig.cmake, whose engine library names them for its users' links.
#
# Bullet's Debian config mode is broken; its module-mode variables go into the target.
if(NOT TARGET munchfire_bullet)
  add_library(munchfire_bullet INTERFACE IMPORTED)
  set_target_properties(munchfire_bullet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
endif()
# The OpenGL entry points: epoxy loads them for both desktop OpenGL and OpenGL ES contexts.
if(NOT TARGET munchfire_gl)
  add_library(munchfire_gl INTERFACE IMPORTED)
  set_target_properties(munchfire_gl PROPERTIES INTERFACE_LINK_LIBRARIES PkgConfig::EPOXY)
endif()
