# Build-time measures. CI compiles two whole trees (release and sanitizers) on small machines,
# so the work that every translation unit repeats is shared where the compiler allows it:
# precompiled standard and third-party headers, and unity batches of sources.
option(MUNCHFIRE_PCH "Precompile the standard and third-party headers" ON)
option(MUNCHFIRE_UNITY "Compile each target's sources in unity batches" ON)
set(MUNCHFIRE_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# GNU gold links the large static test executables faster than the default linker and comes
# with binutils, so every machine that has g++ has it.
include(CheckLinkerFlag)
if(NOT EMSCRIPTEN)
  check_linker_flag(CXX "-fuse-ld=gold" MUNCHFIRE_HAS_GOLD)
endif()
if(MUNCHFIRE_HAS_GOLD)
  add_link_options(-fuse-ld=gold)
endif()

# Only headers that are stable, widely used and free of include-order hazards: epoxy must come
# before GL, so neither it nor SDL is here; Bullet is left to the few files that use it.
set(munchfire_std_headers
    <algorithm> <array> <cmath> <cstddef> <cstdint> <deque> <exception> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <span> <sstream> <stdexcept>
    <string> <string_view> <tuple> <unordered_map> <utility> <vector>)
set(munchfire_library_headers ${munchfire_std_headers} <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)
set(munchfire_test_headers ${munchfire_library_headers} <gtest/gtest.h> <gmock/gmock.h>)

# Each kind of precompiled header (LIBRARY for the layers, TEST for the test executables) is
# compiled once, by an owner target of its own made here, and reused by every target of that kind,
# so that no layer depends on another being defined first. Reuse is valid while owner and user
# compile with the same options (-Winvalid-pch, an error here, says when they do not).
function(munchfire_pch_owner owner headers)
  set(source "${PROJECT_BINARY_DIR}/${owner}.cpp")
  file(CONFIGURE OUTPUT "${source}"
       CONTENT "// Compiles the precompiled header that ${owner} shares.\n")
  add_library(${owner} STATIC "${source}")
  target_link_libraries(${owner} PRIVATE ${ARGN})
  munchfire_warnings(${owner})
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

if(MUNCHFIRE_PCH)
  munchfire_pch_owner(munchfire_library_pch "${munchfire_library_headers}" glm::glm
                      nlohmann_json::nlohmann_json)
  if(MUNCHFIRE_TESTS)
    munchfire_pch_owner(munchfire_test_pch "${munchfire_test_headers}" glm::glm
                        nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  endif()
endif()

# Gives `target` the shared precompiled header of `kind` (LIBRARY or TEST).
function(munchfire_precompile target kind)
  if(NOT MUNCHFIRE_PCH)
    return()
  endif()
  if(kind STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM munchfire_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM munchfire_library_pch)
  endif()
endfunction()

# Compiles `target` in unity batches: the sources of one folder, in name order, MUNCHFIRE_UNITY_BATCH
# at a time, so that a new file changes only its own folder's batches. Sources that cannot share a
# batch -- file-local names equal to another file's in the folder ("redefinition of
# '{anonymous}::...'" or "reference to ... is ambiguous" in a Unity/unity_*.cxx), or
# implementation macros such as stb's -- are listed in ALONE, relative to the calling folder, and
# compiled on their own.
function(munchfire_unity target)
  cmake_parse_arguments(PARSE_ARGV 1 unity "" "" "ALONE")
  if(NOT MUNCHFIRE_UNITY)
    return()
  endif()
  list(TRANSFORM unity_ALONE PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(SORT srcs)
  set(folder "")
  set(batch 0)
  set(count 0)
  foreach(src IN LISTS srcs)
    get_filename_component(dir "${src}" DIRECTORY)
    if(src IN_LIST unity_ALONE)
      continue()
    endif()
    if(NOT dir STREQUAL folder OR count EQUAL MUNCHFIRE_UNITY_BATCH)
      math(EXPR batch "${batch} + 1")
      set(folder "${dir}")
      set(count 0)
    endif()
    set_source_files_properties("${src}" PROPERTIES UNITY_GROUP "${target}_${batch}")
    math(EXPR count "${count} + 1")
  endforeach()
endfunction()
