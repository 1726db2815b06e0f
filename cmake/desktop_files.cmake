# What a desktop installs beside the executable, made at build time from the sources:
#   icons/<N>x<N>/munchfire.png  from packaging/munchfire.svg (rsvg-convert)
#   munchfire.6.gz               the manual page, from --help and --version (help2man)
#   org.munchfire.munchfire.metainfo.xml  the AppStream description, with the project's version
#   changelog.Debian.gz          packaging/changelog with the packager's contact
# install.cmake installs them. The release date and the packager's contact are cache variables.
if(NOT TARGET munchfire)
  return()
endif()

set(MUNCHFIRE_PACKAGE_CONTACT "" CACHE STRING
    "The packager's name and address, \"Name <address>\", for the .deb's Maintainer and changelog")
set(MUNCHFIRE_RELEASE_DATE "2026-12-01" CACHE STRING "The date of this version's release")
set(MUNCHFIRE_SCREENSHOT_URL "" CACHE STRING
    "The web folder that holds packaging/screenshots/*.png; empty lists no screenshots")
set(MUNCHFIRE_DEB_REVISION 1)
set(MUNCHFIRE_ICON_SIZES 16 22 24 32 48 64 128 256 512)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(desktop_dir "${PROJECT_BINARY_DIR}/desktop")
set(desktop_outputs "")

foreach(size IN LISTS MUNCHFIRE_ICON_SIZES)
  set(png "${desktop_dir}/icons/${size}x${size}/munchfire.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${desktop_dir}/icons/${size}x${size}"
    COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}"
            "${PROJECT_SOURCE_DIR}/packaging/munchfire.svg"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/munchfire.svg"
    COMMENT "Icon ${size}x${size}" VERBATIM)
  list(APPEND desktop_outputs "${png}")
endforeach()

# HOME=~ with no XDG_DATA_HOME makes --help name the save folder as ~/.local/share/..., the
# same for every reader, instead of the builder's own home. The page is dated by the release,
# not by the build, so that the same sources make the same page.
execute_process(COMMAND date -u -d "${MUNCHFIRE_RELEASE_DATE}" +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
add_custom_command(
  OUTPUT "${desktop_dir}/munchfire.6.gz"
  COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_DATA_HOME --unset=XDG_STATE_HOME HOME=~
          SOURCE_DATE_EPOCH=${release_epoch}
          "${HELP2MAN}" --section=6 --no-info --no-discard-stderr
          "--name=merge food and drinks into energy, then fight in the arena"
          "--output=${desktop_dir}/munchfire.6" "$<TARGET_FILE:munchfire>"
  COMMAND "${GZIP}" -9nf "${desktop_dir}/munchfire.6"
  DEPENDS munchfire
  COMMENT "Manual page munchfire.6" VERBATIM)
list(APPEND desktop_outputs "${desktop_dir}/munchfire.6.gz")

# A screenshot in the metainfo must be a web address; the shots are the gallery's
# (packaging/screenshots, from --gallery), listed only once a packager says where they are
# published: an address made up here would point nowhere.
set(MUNCHFIRE_METAINFO_SCREENSHOTS "")
if(MUNCHFIRE_SCREENSHOT_URL)
  set(kind default)
  foreach(shot merge arena)
    string(APPEND MUNCHFIRE_METAINFO_SCREENSHOTS
           "    <screenshot type=\"${kind}\">\n      <caption>The ${shot} phase</caption>\n"
           "      <image>${MUNCHFIRE_SCREENSHOT_URL}/${shot}.png</image>\n    </screenshot>\n")
    set(kind extra)
  endforeach()
  set(MUNCHFIRE_METAINFO_SCREENSHOTS "  <screenshots>\n${MUNCHFIRE_METAINFO_SCREENSHOTS}  </screenshots>")
endif()
configure_file("${PROJECT_SOURCE_DIR}/packaging/munchfire.metainfo.xml.in"
               "${desktop_dir}/org.munchfire.munchfire.metainfo.xml" @ONLY)

# The changelog's first entry must be this version, or the package would contradict itself.
set(deb_version "${PROJECT_VERSION}-${MUNCHFIRE_DEB_REVISION}")
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^munchfire \\(${deb_version}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_top}\", not version "
                      "${deb_version}: add an entry for it")
endif()
set(MUNCHFIRE_CHANGELOG_SIGNER "${MUNCHFIRE_PACKAGE_CONTACT}")
if(NOT MUNCHFIRE_CHANGELOG_SIGNER)
  set(MUNCHFIRE_CHANGELOG_SIGNER "The Munchfire developers")
endif()
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${desktop_dir}/changelog.Debian" @ONLY)
add_custom_command(
  OUTPUT "${desktop_dir}/changelog.Debian.gz"
  COMMAND "${GZIP}" -9nkf "${desktop_dir}/changelog.Debian"
  DEPENDS "${desktop_dir}/changelog.Debian" VERBATIM)
list(APPEND desktop_outputs "${desktop_dir}/changelog.Debian.gz")

add_custom_target(munchfire_desktop_files ALL DEPENDS ${desktop_outputs})
