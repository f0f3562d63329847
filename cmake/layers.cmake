# The layers of src/ and the variants they are compiled in. A variant is one set of processor flags; its
# layers are the targets <variant>_<layer>.

# A layer may use only those before it.
set(ZANDOR_LAYERS
    util platform params chess eval tables syzygy tablebase treelog split search book uci console)

# Adds those of the folders that have a CMakeLists.txt.
function(zandor_add_folders)
    foreach(folder IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# zandor_variant(<name> [PROGRAM] [LTO] FLAGS ...)
# Compiles src/ once more with these flags. PROGRAM also links the engine, as <name>.
function(zandor_variant variant)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PROGRAM;LTO" "" FLAGS)
    set(variantFlags ${arg_FLAGS})
    set(variantIsProgram ${arg_PROGRAM})
    if(arg_LTO)
        set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${ZANDOR_LTO})
    endif()

    add_library(${variant}_settings INTERFACE)
    target_include_directories(${variant}_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${variant}_settings INTERFACE ${variantFlags})
    target_link_options(${variant}_settings INTERFACE ${variantFlags})
    target_link_libraries(${variant}_settings INTERFACE Threads::Threads)

    add_subdirectory(${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/variants/${variant})
endfunction()

# Links a target to layers of the current variant.
function(zandor_use_layers target scope)
    list(TRANSFORM ARGN PREPEND ${variant}_ OUTPUT_VARIABLE layers)
    target_link_libraries(${target} ${scope} ${layers} ${variant}_settings)
endfunction()

# zandor_layer(<name> [SOURCES ...] [WINDOWS ...] [POSIX ...] [USES <layer>...] [LIBRARIES ...])
# WINDOWS and POSIX name the sources of one system only. A layer without sources is all headers.
function(zandor_layer layer)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WINDOWS;POSIX;USES;LIBRARIES")

    list(FIND ZANDOR_LAYERS ${layer} place)
    list(SUBLIST ZANDOR_LAYERS 0 ${place} earlierLayers)
    foreach(used IN LISTS arg_USES)
        if(NOT used IN_LIST earlierLayers)
            message(FATAL_ERROR "The layer ${layer} cannot use ${used}, which is not an earlier layer")
        endif()
    endforeach()

    if(WIN32)
        list(APPEND arg_SOURCES ${arg_WINDOWS})
    else()
        list(APPEND arg_SOURCES ${arg_POSIX})
    endif()

    set(target ${variant}_${layer})
    if(arg_SOURCES)
        add_library(${target} STATIC EXCLUDE_FROM_ALL ${arg_SOURCES})
        target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
        zandor_use_layers(${target} PUBLIC ${arg_USES})
    else()
        add_library(${target} INTERFACE)
        zandor_use_layers(${target} INTERFACE ${arg_USES})
    endif()
endfunction()

# zandor_tool(<name> SOURCES ... [USES <layer>...])
# A program in build/<preset>/<its folder>/, compiled and optimised as zandor64 is.
function(zandor_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    set(variant zandor64)
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES
        INTERPROCEDURAL_OPTIMIZATION ${ZANDOR_LTO}
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    zandor_use_layers(${name} PRIVATE ${arg_USES})
endfunction()

# zandor_benchmark(<name> SOURCES ... [USES <layer>...] [STARTS_ENGINE])
# A tool that gets its main function from Google Benchmark. It may use the tests' support/ for the reference
# data, the allocation count and starting programs. STARTS_ENGINE builds zandor64 first and defines
# ZANDOR_PROGRAM as its path.
function(zandor_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg STARTS_ENGINE "" "SOURCES;USES")
    zandor_tool(${name} SOURCES ${arg_SOURCES} USES ${arg_USES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
    if(arg_STARTS_ENGINE)
        add_dependencies(${name} zandor64)
        target_compile_definitions(${name} PRIVATE ZANDOR_PROGRAM="$<TARGET_FILE:zandor64>")
    endif()
endfunction()
