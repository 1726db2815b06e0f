# The browser build (emscripten): SDL2 and Bullet come from MUNCHFIRE_WEB_PREFIX, where
# scripts/web.sh builds them from Debian's sources; OpenGL ES (WebGL 2) and OpenAL come with
# emscripten; the header-only libraries are the desktop's own.
set(MUNCHFIRE_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed SDL2 and Bullet for the browser")
set(MUNCHFIRE_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH
    "Where the page, its script, the WebAssembly and the packed files go")
if(NOT MUNCHFIRE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build is made by scripts/web.sh, which sets MUNCHFIRE_WEB_PREFIX")
endif()

# Exceptions are the platform's errors here as on the desktop: a damaged save must be caught.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(munchfire_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

munchfire_web_headers(glm::glm "${MUNCHFIRE_WEB_PREFIX}/include")
munchfire_web_headers(nlohmann_json::nlohmann_json "${MUNCHFIRE_WEB_PREFIX}/include")
munchfire_web_headers(SDL2::SDL2 "${MUNCHFIRE_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${MUNCHFIRE_WEB_PREFIX}/lib/libSDL2.a")

add_library(munchfire_bullet INTERFACE)
target_include_directories(munchfire_bullet SYSTEM INTERFACE "${MUNCHFIRE_WEB_PREFIX}/include/bullet")
target_link_libraries(munchfire_bullet INTERFACE
  "${MUNCHFIRE_WEB_PREFIX}/lib/libBulletDynamics.a"
  "${MUNCHFIRE_WEB_PREFIX}/lib/libBulletCollision.a"
  "${MUNCHFIRE_WEB_PREFIX}/lib/libLinearMath.a")

add_library(munchfire_stb INTERFACE)
target_include_directories(munchfire_stb SYSTEM INTERFACE "${MUNCHFIRE_WEB_PREFIX}/include/stb")

# WebGL 2 only: the renderer needs OpenGL ES 3.0.
add_library(munchfire_gl INTERFACE)
target_link_options(munchfire_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
