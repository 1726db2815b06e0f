# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
function(munchfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wimplicit-fallthrough)
endfunction()

# Gathers the sources of one layer. Each layer keeps one folder per subsystem.
function(munchfire_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One library target per layer. A layer whose sources have not been written yet is an
# interface target, so that the layers above can already link it. ALONE <files...> are compiled
# outside the unity batches; the other arguments are the layer's dependencies.
function(munchfire_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "ALONE")
  munchfire_sources(srcs "${dir}")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    munchfire_warnings(${target})
    munchfire_unity(${target} ALONE ${layer_ALONE})
    munchfire_library_pch(${target})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    set(scope INTERFACE)
  endif()
  target_link_libraries(${target} ${scope} ${layer_UNPARSED_ARGUMENTS})
endfunction()

# The engine owns the libraries' precompiled header; the layers above compile with the same
# options and reuse it.
function(munchfire_library_pch target)
  if(TARGET engine AND NOT target STREQUAL "engine")
    get_target_property(type engine TYPE)
  endif()
  if(type STREQUAL "STATIC_LIBRARY")
    munchfire_precompile(${target} LIBRARY FROM engine)
  else()
    munchfire_precompile(${target} LIBRARY)
  endif()
endfunction()

# One test executable per folder of tests, discovered into CTest test by test. Options:
# EXCLUDE <regex> leaves matching files out, ONLY <regex> keeps just the matching ones;
# ENVIRONMENT <var=value...> is set for its tests; LABELS <labels...> replace the label "unit";
# ALONE <files...> are compiled outside the unity batches.
function(munchfire_test_suite target dir)
  cmake_parse_arguments(PARSE_ARGV 2 suite "" "EXCLUDE;ONLY" "ENVIRONMENT;ALONE;LABELS")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  if(suite_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${suite_EXCLUDE}")
  endif()
  if(suite_ONLY)
    list(FILTER srcs INCLUDE REGEX "${suite_ONLY}")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  munchfire_warnings(${target})
  munchfire_unity(${target} ALONE ${suite_ALONE})
  if(MUNCHFIRE_TEST_PCH)
    munchfire_precompile(${target} TEST FROM ${MUNCHFIRE_TEST_PCH})
  else()
    munchfire_precompile(${target} TEST)
  endif()
  target_link_libraries(${target} PRIVATE ${suite_UNPARSED_ARGUMENTS} test_support GTest::gtest
                                          GTest::gmock GTest::gtest_main)
  if(NOT suite_LABELS)
    set(suite_LABELS unit)
  endif()
  set(properties LABELS "${suite_LABELS}")
  if(suite_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${suite_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${target} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60
                       EXTRA_ARGS --gtest_brief=1)
endfunction()
