# Compiler and linker settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()

find_package(Threads REQUIRED)

# Assertions stay active in every build.
add_compile_options(-UNDEBUG)
add_compile_definitions(_FILE_OFFSET_BITS=64)

add_compile_options(-Wall -Wextra -Wshadow)
if(ZANDOR_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(ZANDOR_SANITIZERS)
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=${ZANDOR_SANITIZERS} -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ZANDOR_SANITIZERS})
endif()

# A program at a fixed address reads its tables with one instruction where a relocatable one needs two.
if(NOT WIN32 AND NOT ZANDOR_SANITIZERS)
    add_compile_options(-fno-pie)
    add_link_options(-no-pie)
endif()

if(WIN32)
    # The size in the executable's header is that of every thread's stack. The search recurses deeply, so
    # it gets the 8 MB that it has on Linux.
    add_link_options(-static LINKER:--stack,8388608)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        add_link_options(LINKER:--large-address-aware)
    endif()
endif()

include(CheckIPOSupported)
include(CheckCXXSourceCompiles)
if(NOT DEFINED ZANDOR_LTO)
    check_ipo_supported(RESULT ltoSupported)
    option(ZANDOR_LTO "Optimise the programs at link time" ${ltoSupported})
endif()

# zandor_can_link(<result> SOURCE <text> [FLAGS ...] [INCLUDES ...] [LIBRARIES ...])
# Only success is remembered, so a package that is installed later is noticed at the next configuration.
function(zandor_can_link result)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" SOURCE "FLAGS;INCLUDES;LIBRARIES")
    if(NOT ${result})
        unset(${result} CACHE)
    endif()
    list(JOIN arg_FLAGS " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_INCLUDES ${arg_INCLUDES})
    set(CMAKE_REQUIRED_LIBRARIES ${arg_LIBRARIES})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("${arg_SOURCE}" ${result})
endfunction()
