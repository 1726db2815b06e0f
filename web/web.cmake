# The browser's game: munchfire.js and munchfire.wasm, the packed assets with their fonts
# (munchfire.data) and the hand-written page and worker, all in MUNCHFIRE_WEB_OUTPUT, which
# web/publish.py turns into the site. Included from app/CMakeLists.txt in the emscripten build.
set(web_dir "${PROJECT_SOURCE_DIR}/web")
set(web_page index.html page.js sw.js)
# scripts/web.sh packs a copy of the assets whose fonts hold only the glyphs the game shows.
set(MUNCHFIRE_WEB_ASSETS "${PROJECT_SOURCE_DIR}/assets" CACHE PATH "The assets packed for the browser")

add_executable(munchfire_web "${PROJECT_SOURCE_DIR}/app/web_main.cpp")
munchfire_warnings(munchfire_web)
target_link_libraries(munchfire_web PRIVATE munchfire_app)
set_target_properties(munchfire_web PROPERTIES OUTPUT_NAME munchfire SUFFIX ".js"
                                               RUNTIME_OUTPUT_DIRECTORY "${MUNCHFIRE_WEB_OUTPUT}")
target_link_options(munchfire_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_munchfire_hidden,_munchfire_safe_area,_munchfire_import
  -lidbfs.js
  "SHELL:--pre-js ${web_dir}/module.js"
  "SHELL:--preload-file ${MUNCHFIRE_WEB_ASSETS}@/assets")

# The packed files are made at link time: relink when one changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${MUNCHFIRE_WEB_ASSETS}/*")
set_property(TARGET munchfire_web APPEND PROPERTY LINK_DEPENDS "${web_dir}/module.js" ${web_assets})

# Copied on every build (a step after linking would miss a change to the page alone).
list(TRANSFORM web_page PREPEND "${web_dir}/" OUTPUT_VARIABLE web_page_files)
add_custom_target(munchfire_web_page
  COMMAND ${CMAKE_COMMAND} -E make_directory "${MUNCHFIRE_WEB_OUTPUT}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page_files} "${MUNCHFIRE_WEB_OUTPUT}/"
  VERBATIM)
add_dependencies(munchfire_web munchfire_web_page)
