# Installed layout (the executable looks for its assets at ../share/munchfire/assets from its own
# folder, so these destinations are fixed rather than taken from GNUInstallDirs):
#   bin/munchfire
#   share/munchfire/assets/...                 (JSON assets, fonts/ with their LICENSE)
#   share/applications/munchfire.desktop
#   share/icons/hicolor/256x256/apps/munchfire.png
#   share/doc/munchfire/copyright              (what ships that was not written here)
if(NOT TARGET munchfire)
  return()
endif()

install(TARGETS munchfire RUNTIME DESTINATION bin)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/munchfire/assets)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/munchfire.desktop" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/munchfire.png"
        DESTINATION share/icons/hicolor/256x256/apps)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION share/doc/munchfire)

# `cpack` in the build folder makes munchfire_<version>_<arch>.deb and a .tar.gz of the same tree.
set(CPACK_PACKAGE_NAME munchfire)
set(CPACK_PACKAGE_VENDOR "The Munchfire developers")
set(CPACK_PACKAGE_CONTACT "The Munchfire developers <munchfire@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Casual 3D game: merge food and drinks into energy, then fight in the arena")
set(CPACK_PACKAGE_INSTALL_DIRECTORY munchfire)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (from dpkg-dev) turns the executable's shared libraries into Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
