# Helpers shared by the libraries' CMakeLists.
#
# Every library keeps its code in src/, with each GoogleTest source (*_test.cpp) beside the code it tests; every
# source is listed by name in its library's CMakeLists.txt, so a new file is added there. Headers are included
# from the repository root, for example "orvo_core/src/program.hpp".

# orvo_gtest_executable(NAME SOURCES src... LIBS lib...): one test executable, registered with CTest.
function(orvo_gtest_executable name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orvo_strict_warnings(TARGET...): the stricter warnings of the libraries without Qt (-Wshadow -Wconversion),
# for the library targets, their tests and their tools. A new Qt-free library calls it on its targets too.
function(orvo_strict_warnings)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
  endforeach()
endfunction()

# orvo_fuzz_targets(DIR SOURCES file... LIBS lib...): one libFuzzer target per source DIR/<reader>_fuzz.cpp
# (all of them read for the libraries without Qt, so with the strict warnings), linked with LIBS, registered with
# CTest (label "fuzz") to run for ORVO_FUZZ_SECONDS on its seed corpus DIR/corpus/<reader>.
function(orvo_fuzz_targets dir)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  foreach(file ${arg_SOURCES})
    set(src ${dir}/${file})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" reader ${name})
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    orvo_strict_warnings(${name})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzz-work/${reader})
    add_test(NAME fuzz_${reader}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
        $<TARGET_FILE:${name}> -max_total_time=${ORVO_FUZZ_SECONDS} -timeout=5 -rss_limit_mb=2048
        -print_final_stats=1 ${work} ${dir}/corpus/${reader})
    set_tests_properties(fuzz_${reader} PROPERTIES LABELS fuzz TIMEOUT 300)
    file(MAKE_DIRECTORY ${work})
  endforeach()
endfunction()
