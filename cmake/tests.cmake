include(GoogleTest)

# One test executable per folder of tests, discovered into CTest test by test. Options:
# EXCLUDE <regex> leaves matching files out; ENVIRONMENT <var=value...> is set for its tests;
# LABELS <labels...> replace the label "unit"; ALONE <files...> are compiled outside the unity
# batches. The other arguments are what the tests link besides test_support and GoogleTest.
function(munchfire_test_suite target dir)
  cmake_parse_arguments(PARSE_ARGV 2 suite "" "EXCLUDE" "ENVIRONMENT;ALONE;LABELS")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  if(suite_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${suite_EXCLUDE}")
  endif()
  add_executable(${target} ${srcs})
  munchfire_warnings(${target})
  munchfire_unity(${target} ALONE ${suite_ALONE})
  munchfire_precompile(${target} TEST)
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
