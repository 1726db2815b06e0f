if(EMSCRIPTEN)
  include(cmake/web.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(OpenAL REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
if(MUNCHFIRE_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(MUNCHFIRE_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

include(cmake/platform_targets.cmake)

# stb's single-header libraries, compiled once (engine/render/stb_impl.cpp) and included as
# system headers so that their code is not held to our warnings.
add_library(munchfire_stb INTERFACE)
target_include_directories(munchfire_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
