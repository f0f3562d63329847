# The fuzzers: libFuzzer programs that feed made-up outside input (position and move text, protocol
# commands, table files, tree logs) to the code that reads it, under the sanitizers. A build with them holds
# nothing else. CTest runs each for a few seconds from its seed inputs in tests/fuzz/seeds/; longer runs are
# made by hand (see tests/fuzz/README.md).

option(ZANDOR_FUZZERS "Build the fuzzers alone; needs Clang and ZANDOR_SANITIZERS" OFF)
set(ZANDOR_FUZZ_SECONDS 5 CACHE STRING "How long CTest runs each fuzzer")

if(ZANDOR_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT ZANDOR_SANITIZERS)
        message(FATAL_ERROR "The fuzzers need Clang (Debian: clang, libclang-rt-dev) and ZANDOR_SANITIZERS")
    endif()
    # Every layer reports its coverage to the fuzzer that links it.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# zandor_fuzzers_for(<variant>)
function(zandor_fuzzers_for variant)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/fuzz ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

# zandor_fuzzer(<name> SOURCES ... [USES <layer>...])
# The program build/<preset>/fuzz/<name>, and a test that runs it from tests/fuzz/seeds/<name>/. The inputs
# that it finds go to a fresh directory beside it, never among the seeds.
function(zandor_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    zandor_use_layers(${name} PRIVATE ${arg_USES})
    add_dependencies(allTests ${name})

    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}> -DSEEDS=${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name}
            -DFOUND=${PROJECT_BINARY_DIR}/fuzz/found/${name} -DSECONDS=${ZANDOR_FUZZ_SECONDS}
            -P ${PROJECT_SOURCE_DIR}/cmake/runFuzzer.cmake)
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300 RUN_SERIAL ON) # each takes the processor it gets
endfunction()
