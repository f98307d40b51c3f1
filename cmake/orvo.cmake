# Helpers shared by the libraries' CMakeLists.
#
# Every library keeps its code in src/; a file ending in _test.cpp is a GoogleTest source beside the code it
# tests, everything else in src/ (and src/bridge/ for the UI) belongs to the library itself. Headers are
# included from the repository root, for example "orvo_core/src/program.hpp".

# orvo_sources(OUT DIR): the library sources in DIR (every *.cpp below it but the tests).
function(orvo_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(orvo_test_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# orvo_gtest_executable(NAME SOURCES src... LIBS lib...): one test executable, registered with CTest.
function(orvo_gtest_executable name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orvo_gtest(NAME DIR LIBS...): one test executable from DIR's *_test.cpp.
function(orvo_gtest name dir)
  orvo_test_sources(tests ${dir})
  if(NOT tests)
    return()
  endif()
  orvo_gtest_executable(${name} SOURCES ${tests} LIBS ${ARGN})
endfunction()

# orvo_strict_warnings(TARGET...): the stricter warnings of the libraries without Qt (-Wshadow -Wconversion),
# for the library targets, their tests and their tools. A new Qt-free library calls it on its targets too.
function(orvo_strict_warnings)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
  endforeach()
endfunction()
