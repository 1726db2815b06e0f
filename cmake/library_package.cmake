# The engine and the toolkit as a CMake package for other games, in the install component "dev"
# (the game's own packages leave it out; `cmake --install <build> --component dev` installs it
# alone):
#   include/munchfire/engine/..., include/munchfire/toolkit/...   (the layers' headers)
#   <libdir>/libmunchfire_engine.a, libmunchfire_toolkit.a
#   <libdir>/cmake/Munchfire/   MunchfireConfig.cmake, its version file and the targets
# A game then asks for find_package(Munchfire CONFIG COMPONENTS engine toolkit) and links
# Munchfire::engine or Munchfire::toolkit. The platform libraries the engine links privately are
# found again by the config, as the engine's static library needs them at the game's link.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Munchfire")

foreach(layer engine toolkit)
  set_target_properties(${layer} PROPERTIES OUTPUT_NAME munchfire_${layer})
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/${layer}/" COMPONENT dev
          DESTINATION "${MUNCHFIRE_INCLUDE_DIR}/${layer}" FILES_MATCHING PATTERN "*.h")
endforeach()
install(TARGETS engine toolkit EXPORT MunchfireTargets COMPONENT dev
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(EXPORT MunchfireTargets NAMESPACE Munchfire:: DESTINATION "${package_dir}" COMPONENT dev)

set(package_build "${PROJECT_BINARY_DIR}/package")
write_basic_package_version_file("${package_build}/MunchfireConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_SOURCE_DIR}/cmake/MunchfireConfig.cmake"
              "${package_build}/MunchfireConfigVersion.cmake"
        DESTINATION "${package_dir}" COMPONENT dev)
install(FILES "${PROJECT_SOURCE_DIR}/cmake/platform_targets.cmake"
        DESTINATION "${package_dir}" RENAME MunchfirePlatformTargets.cmake COMPONENT dev)
