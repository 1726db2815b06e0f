# Installed layout, as a distribution lays out a game (the executable looks for its assets at
# ../share/games/munchfire/assets from its own folder, so these destinations are fixed rather than
# taken from GNUInstallDirs):
#   games/munchfire
#   share/games/munchfire/assets/...           (JSON assets, fonts/ with their LICENSE)
#   share/applications/munchfire.desktop
#   share/metainfo/org.munchfire.munchfire.metainfo.xml
#   share/icons/hicolor/scalable/apps/munchfire.svg and <N>x<N>/apps/munchfire.png
#   share/man/man6/munchfire.6.gz
#   share/doc/munchfire/copyright, changelog.Debian.gz
# all in the install component "game"; the library's package for other games is the component
# "dev" (cmake/library_package.cmake).
if(NOT TARGET munchfire)
  return()
endif()
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
include(cmake/desktop_files.cmake)
set(desktop_dir "${PROJECT_BINARY_DIR}/desktop")

install(TARGETS munchfire RUNTIME DESTINATION games)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/games/munchfire/assets)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/munchfire.desktop" DESTINATION share/applications)
install(FILES "${desktop_dir}/org.munchfire.munchfire.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/munchfire.svg"
        DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN LISTS MUNCHFIRE_ICON_SIZES)
  install(FILES "${desktop_dir}/icons/${size}x${size}/munchfire.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${desktop_dir}/munchfire.6.gz" DESTINATION share/man/man6)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${desktop_dir}/changelog.Debian.gz"
        DESTINATION share/doc/munchfire)

include(cmake/library_package.cmake)

# `cpack` in the build folder makes munchfire_<version>_<arch>.deb (once MUNCHFIRE_PACKAGE_CONTACT
# names its maintainer) and a .tar.gz of the same tree. scripts/package.sh builds it as Debian
# builds packages (its hardening flags) and checks it with lintian.
set(CPACK_PACKAGE_NAME munchfire)
set(CPACK_PACKAGE_VENDOR "The Munchfire developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "casual 3D game: merge food and drinks into energy, then fight")
set(CPACK_PACKAGE_INSTALL_DIRECTORY munchfire)
set(CPACK_STRIP_FILES ON)
# The game's packages hold the game alone, not the library's headers and static libraries.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Munchfire;game;/")
set(CPACK_GENERATOR TGZ)
if(MUNCHFIRE_PACKAGE_CONTACT)
  list(APPEND CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_CONTACT "${MUNCHFIRE_PACKAGE_CONTACT}")
else()
  message(STATUS "No .deb from cpack: set MUNCHFIRE_PACKAGE_CONTACT to its maintainer")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The extended description, under the summary as its synopsis; cpack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "In the merge phase money buys food and drinks into a 4 x 4 grid, and two
equal items merge into one of the next level; the grid's worth is the
character's energy. In the arena the character runs under a joystick, aims
at the nearest enemy by itself and fires homing bullets whose damage is the
whole energy. Clearing the eighth level ends a loop, and the levels start
over, tougher.

It plays with a mouse or a touch screen; a keyboard or a gamepad runs the
character in the arena and pauses the game.")
# The packaging's own revision of this version: the changelog's first entry is
# munchfire (<version>-<revision>).
set(CPACK_DEBIAN_PACKAGE_RELEASE "${MUNCHFIRE_DEB_REVISION}")
# dpkg-shlibdeps (from dpkg-dev) turns the executable's shared libraries into Depends. SDL and
# libepoxy open the GL library only at run time, so it is named here, with the fonts the .deb
# links to instead of carrying copies (packaging/deb_staging.cmake).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/deb_staging.cmake")
include(CPack)
