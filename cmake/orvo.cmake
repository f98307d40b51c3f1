# Helpers shared by the libraries' CMakeLists.
#
# Every library keeps its code in src/; a file ending in _test.cpp is a GoogleTest source beside the code it
# tests, everything else in src/ (and src/bridge/ for the UI) belongs to the library itself. Headers are
# included from the repository root, for example "orvo_core/src/program.hpp".

# orvo_library(NAME DIR [DEPS ...]): a static library from DIR/*.cpp without the tests.
function(orvo_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(orvo_test_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# orvo_gtest(NAME DIR LIBS...): one test executable from DIR's *_test.cpp, registered with CTest.
function(orvo_gtest name dir)
  orvo_test_sources(tests ${dir})
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
