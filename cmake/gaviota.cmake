# Looks for the Gaviota tablebase library and the zlib it needs, both static. Name a copy of your own with
# -DGAVIOTA_INCLUDE_DIR=<folder of gtb-probe.h> -DGAVIOTA_LIBRARY=<file> [-DGAVIOTA_ZLIB=<file>].

find_path(GAVIOTA_INCLUDE_DIR gtb-probe.h)
find_library(GAVIOTA_LIBRARY NAMES libgaviotatb.a libgtb.a)
find_library(GAVIOTA_ZLIB NAMES libz.a)

if(GAVIOTA_INCLUDE_DIR AND GAVIOTA_LIBRARY)
    add_library(Gaviota::Gaviota INTERFACE IMPORTED)
    target_include_directories(Gaviota::Gaviota INTERFACE ${GAVIOTA_INCLUDE_DIR})
    target_link_libraries(Gaviota::Gaviota INTERFACE
        ${GAVIOTA_LIBRARY} $<$<BOOL:${GAVIOTA_ZLIB}>:${GAVIOTA_ZLIB}> Threads::Threads)
endif()

# Sets <result> to whether the current variant can link Gaviota::Gaviota: a 64-bit library is of no use to
# the 32-bit program of the same build.
function(zandor_has_gaviota result)
    string(MAKE_C_IDENTIFIER ${variant}_links_gaviota links)
    if(TARGET Gaviota::Gaviota)
        zandor_can_link(${links} FLAGS ${variantFlags} LIBRARIES Gaviota::Gaviota
            SOURCE "#include <gtb-probe.h>\nint main() { return tb_availability(); }")
    else()
        set(${links} OFF)
    endif()
    if(NOT ${links} AND variantIsProgram)
        message(STATUS "${variant} will read no Gaviota tables: there is no library for it")
    endif()
    set(${result} "${${links}}" PARENT_SCOPE)
endfunction()
