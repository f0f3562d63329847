# The test executables, one per folder of tests/. GoogleTest is compiled from its sources, as there is no
# ready-made library for Windows, 32 bits or the sanitizers.

enable_testing()
include(GoogleTest)
add_custom_target(allTests COMMENT "Built every test that CTest runs")

find_path(GOOGLETEST_SOURCE_DIR src/gtest-all.cc PATHS /usr/src/googletest/googletest NO_CMAKE_FIND_ROOT_PATH)
if(NOT GOOGLETEST_SOURCE_DIR)
    message(STATUS "The tests are left out: no GoogleTest sources (Debian: googletest)")
endif()

# zandor_tests_for(<variant> [SUFFIX <text>] [ON_DEMAND])
# Adds the tests of a variant's layers, as the targets <folder>Tests<suffix>. ON_DEMAND is for those that
# need an emulator: they are built only by name and CTest does not know them.
function(zandor_tests_for variant)
    cmake_parse_arguments(PARSE_ARGV 1 arg ON_DEMAND SUFFIX "")
    if(NOT GOOGLETEST_SOURCE_DIR)
        return()
    endif()
    set(testSuffix ${arg_SUFFIX})
    set(testsOnDemand ${arg_ON_DEMAND})

    add_library(googletest${testSuffix} STATIC EXCLUDE_FROM_ALL
        ${GOOGLETEST_SOURCE_DIR}/src/gtest-all.cc ${GOOGLETEST_SOURCE_DIR}/src/gtest_main.cc)
    target_include_directories(googletest${testSuffix} SYSTEM
        PUBLIC ${GOOGLETEST_SOURCE_DIR}/include
        PRIVATE ${GOOGLETEST_SOURCE_DIR})
    target_compile_options(googletest${testSuffix} PRIVATE -O0 -w)
    zandor_use_layers(googletest${testSuffix} PRIVATE)

    add_subdirectory(${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/tests${testSuffix})
endfunction()

# zandor_test(<folder> SOURCES ... [WINDOWS ...] [POSIX ...] [USES <layer>...] [STARTS_ENGINE])
# CTest labels the tests with the folder's name. STARTS_ENGINE builds zandor64 first and defines
# ZANDOR_PROGRAM as its path.
function(zandor_test folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg STARTS_ENGINE "" "SOURCES;WINDOWS;POSIX;USES")
    set(target ${folder}Tests${testSuffix})

    add_executable(${target} ${arg_SOURCES} "$<IF:$<PLATFORM_ID:Windows>,${arg_WINDOWS},${arg_POSIX}>")
    set_target_properties(${target} PROPERTIES
        EXCLUDE_FROM_ALL ${testsOnDemand}
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE -O1) # Test code is large and runs once.
    target_link_libraries(${target} PRIVATE googletest${testSuffix})
    zandor_use_layers(${target} PRIVATE ${arg_USES})

    if(arg_STARTS_ENGINE)
        add_dependencies(${target} zandor64)
        target_compile_definitions(${target} PRIVATE ZANDOR_PROGRAM="$<TARGET_FILE:zandor64>")
    endif()

    if(NOT testsOnDemand)
        add_dependencies(allTests ${target})
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES LABELS ${folder} TIMEOUT 300)
    endif()
endfunction()
