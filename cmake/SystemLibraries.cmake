# The C libraries the spreadsheet readers build on, each as one imported target:
#
#   Corvalla::Minizip   zlib's minizip, for the zip workbooks (.xlsx, .ods); its headers are
#                       included by their own names (<unzip.h>, <zip.h>)
#   Corvalla::FreeXL    FreeXL, for Excel 97-2003 workbooks; only the helper program corvalla_xls
#                       links it
#
# On Linux pkg-config finds them. In a cross build (and wherever pkg-config does not know them)
# their headers and libraries are looked for in the compiler's places and the find root, minizip
# with zlib beside it. Included by the program's build and by the fuzz targets' own project.
include_guard(GLOBAL)

find_package(PkgConfig QUIET)

# corvalla_find_c_library(<target> <pkg-config name> <header> <library> [<more libraries>...]):
# defines the imported target from pkg-config's module, or else from the header's folder and the
# library found by name, linked with <more libraries> (targets or names).
function(corvalla_find_c_library target module header library)
    if(TARGET ${target})
        return()
    endif()
    string(MAKE_C_IDENTIFIER ${module} id)
    string(TOUPPER "CORVALLA_${id}" var)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    if(PkgConfig_FOUND AND NOT CMAKE_CROSSCOMPILING)
        pkg_check_modules(${var} QUIET IMPORTED_TARGET GLOBAL ${module})
    endif()
    if(TARGET PkgConfig::${var})
        target_link_libraries(${target} INTERFACE PkgConfig::${var})
        message(STATUS "${module}: found by pkg-config (${${var}_VERSION})")
        return()
    endif()
    find_path(${var}_INCLUDE_DIR ${header})
    find_library(${var}_LIBRARY ${library})
    if(NOT ${var}_INCLUDE_DIR OR NOT ${var}_LIBRARY)
        message(FATAL_ERROR "${module} is missing: no ${header} or no library ${library} "
                            "(on Debian: bash scripts/install-deps.sh)")
    endif()
    target_include_directories(${target} INTERFACE ${${var}_INCLUDE_DIR})
    target_link_libraries(${target} INTERFACE ${${var}_LIBRARY} ${ARGN})
    message(STATUS "${module}: ${${var}_LIBRARY}")
endfunction()

if(NOT TARGET Corvalla::Minizip)
    find_package(ZLIB REQUIRED)
    # minizip's headers sit in a folder of their own and include one another by name.
    find_path(CORVALLA_MINIZIP_FOLDER minizip/unzip.h)
    if(CORVALLA_MINIZIP_FOLDER)
        set(CORVALLA_MINIZIP_INCLUDE_DIR ${CORVALLA_MINIZIP_FOLDER}/minizip CACHE PATH "minizip's headers")
    endif()
    corvalla_find_c_library(Corvalla::Minizip minizip unzip.h minizip ZLIB::ZLIB)
endif()

if(NOT TARGET Corvalla::FreeXL)
    # A FreeXL built for Windows converts its texts with GNU libiconv, which MinGW has not.
    find_library(CORVALLA_ICONV_LIBRARY iconv)
    set(iconv)
    if(CMAKE_CROSSCOMPILING AND CORVALLA_ICONV_LIBRARY)
        set(iconv ${CORVALLA_ICONV_LIBRARY})
    endif()
    corvalla_find_c_library(Corvalla::FreeXL freexl freexl.h freexl ${iconv})
endif()
