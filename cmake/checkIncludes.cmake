# cmake -P cmake/checkIncludes.cmake fails when a file of src/ includes a header of a later layer. The linker
# alone would not notice that for inline code.

cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH root)

set(laterLayers ${ZANDOR_LAYERS})
foreach(layer IN LISTS ZANDOR_LAYERS)
    list(POP_FRONT laterLayers)
    list(JOIN laterLayers "|" later)
    file(GLOB_RECURSE files ${root}/src/${layer}/*.h ${root}/src/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include \"(${later})/")
        if(includes)
            message(SEND_ERROR "${file} reaches into a later layer: ${includes}")
        endif()
    endforeach()
endforeach()
