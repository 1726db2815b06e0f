# Run by cpack on each package's staged tree before it is packed; only the .deb is changed.
#
# The executable loses the compiler's .comment section, as Debian's own strip step takes it out.
#
# The .deb carries packaging/lintian-overrides, each with the reason why.
#
# The DejaVu fonts are links into fonts-dejavu-core, which the package depends on, so that the
# system keeps one copy and its updates reach the game; their licence is then that package's
# copyright file. The tarball keeps its own copies, as the browser build does.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
find_program(OBJCOPY objcopy REQUIRED)
execute_process(COMMAND "${OBJCOPY}" --remove-section=.comment "${staged}/usr/games/munchfire"
                COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY "${staged}/usr/share/lintian/overrides")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides"
     "${staged}/usr/share/lintian/overrides/munchfire")

set(system_fonts "/usr/share/fonts/truetype/dejavu")
file(GLOB_RECURSE staged_fonts "${staged}/DejaVuSans*.ttf")
list(FILTER staged_fonts INCLUDE REGEX "/assets/fonts/[^/]+$")
if(NOT staged_fonts)
  message(FATAL_ERROR "no fonts staged in ${staged}")
endif()
foreach(font IN LISTS staged_fonts)
  get_filename_component(name "${font}" NAME)
  get_filename_component(folder "${font}" DIRECTORY)
  if(NOT EXISTS "${system_fonts}/${name}")
    message(FATAL_ERROR "${system_fonts}/${name} is missing: install fonts-dejavu-core")
  endif()
  # Relative, as links inside /usr should be: usr/share/games/munchfire/assets/fonts -> usr/share.
  file(REMOVE "${font}")
  file(CREATE_LINK "../../../../fonts/truetype/dejavu/${name}" "${font}" SYMBOLIC)
  file(REMOVE "${folder}/LICENSE")
endforeach()
