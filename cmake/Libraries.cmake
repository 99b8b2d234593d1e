# The program's code in layers, lowest first. Each folder is one static library, named after its
# path (`members/windows/` is `corvalla_members_windows`), and its CMakeLists.txt names the
# libraries it builds on:
#
#   text/        formats, code page, tax code and VAT checks, system error causes, help topics
#   storage/     record files, archives, layouts, rules, locks, journal, INI, pictures, list lines,
#                the spreadsheet writer
#   sheets/      spreadsheet files read row by row (xlsx, xls, ods, the program's own export, CSV),
#                for importing a member list
#   widgets/     the shared widgets and small shared windows
#   reports/     the report engine;  reports/windows/  list panel, search, print and preview windows
#   records/     the member archive and the receipt year files, which several work areas read, and
#                the automatic copies of the data
#   members/, receipts/, cards/, takings/   each work area's rules and files; its windows in
#                <area>/windows/
#   app/         password file;  app/windows/  start-up, window set, main menu
#
# A folder named `widgets` or `windows` holds windows and widgets; every other folder is free of
# them and may not link Qt Widgets, Qt PrintSupport or a windows library (checked below).
#
# A folder's headers are reachable only through its own library's include root: a folder in the
# build tree that mirrors the folder's path and links each of its files (not its subfolders). A
# library sees only the roots of the libraries it links, so an include against the direction
# (storage/ including widgets/, members/ including members/windows/, cards/ including members/, a
# work area including app/) fails to build.

set(CORVALLA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)
set(CORVALLA_LIBRARIES "" CACHE INTERNAL "every library of the program, lowest first")

# corvalla_library(USES <libs>): the library of the folder whose CMakeLists.txt calls it, built
# from every .cpp and .h in that folder (a main.cpp is a program, not part of it).
function(corvalla_library)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "USES")
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name "corvalla_${folder}")

    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    # What differs between systems is written twice, <Name>Posix.cpp and <Name>Win32.cpp, behind
    # one header: each build takes its own system's file.
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "Posix\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "Win32\\.cpp$")
    endif()

    set(root ${CORVALLA_INCLUDE_ROOTS}/${name})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(file IN LISTS sources)
        get_filename_component(file_name ${file} NAME)
        if(file_name MATCHES "\\.h$")
            file(CREATE_LINK ${file} ${root}/${folder}/${file_name} SYMBOLIC)
        endif()
    endforeach()

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE corvalla_flags)

    get_filename_component(leaf ${folder} NAME)
    if(NOT leaf MATCHES "^(widgets|windows)$")
        foreach(lib IN LISTS arg_USES)
            if(lib MATCHES "Widgets|PrintSupport|Multimedia|_windows$|^corvalla_widgets$")
                message(FATAL_ERROR "${folder}/ holds no windows, so ${name} must not link ${lib}")
            endif()
        endforeach()
    endif()
    set(CORVALLA_LIBRARIES ${CORVALLA_LIBRARIES} ${name} CACHE INTERNAL "")
    set(CORVALLA_LIBRARY ${name} PARENT_SCOPE)
endfunction()

set(CORVALLA_LIBRARIES "" CACHE INTERNAL "")
foreach(folder IN ITEMS text storage sheets widgets reports reports/windows records
                        members receipts cards takings
                        members/windows receipts/windows cards/windows takings/windows
                        app app/windows)
    add_subdirectory(${folder})
endforeach()

# corvalla_core gathers every widget-free library, corvalla_lib every library (the whole program
# but main()).
add_library(corvalla_core INTERFACE)
add_library(corvalla_lib INTERFACE)
foreach(lib IN LISTS CORVALLA_LIBRARIES)
    if(NOT lib MATCHES "_windows$|^corvalla_widgets$")
        target_link_libraries(corvalla_core INTERFACE ${lib})
    endif()
    target_link_libraries(corvalla_lib INTERFACE ${lib})
endforeach()
