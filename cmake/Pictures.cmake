# The vector pictures drawn beforehand at their own size and at twice it (tools/pictures), and
# compiled in under /rendered/: a window opening at those sizes shows a PNG instead of drawing the
# vector picture and loading the fonts of its text, which the access window's start-up would pay.
# A build without Qt's SVG reader (the Windows one) shows nothing but these, so it draws them at the
# screen scales Windows offers and larger, for print.
if(TARGET Qt6::Svg)
    set(CORVALLA_DRAWN_RATIOS 1 2)
else()
    set(CORVALLA_DRAWN_RATIOS 1 1.25 1.5 1.75 2 2.5 3 4)
endif()
list(JOIN CORVALLA_DRAWN_RATIOS "," ratios)
target_compile_definitions(${CORVALLA_LIBRARY} PRIVATE CORVALLA_DRAWN_RATIOS="${ratios}")

# A cross build runs the drawing tool built for the machine it builds on (CORVALLA_HOST_TOOLS).
if(CMAKE_CROSSCOMPILING)
    add_executable(corvalla_pictures IMPORTED)
    set_target_properties(corvalla_pictures PROPERTIES IMPORTED_LOCATION ${CORVALLA_HOST_TOOLS}/corvalla_pictures)
else()
    add_executable(corvalla_pictures ${PROJECT_SOURCE_DIR}/tools/pictures/main.cpp)
    target_include_directories(corvalla_pictures PRIVATE ${CORVALLA_INCLUDE_ROOTS}/corvalla_storage)
    target_link_libraries(corvalla_pictures PRIVATE Qt6::Gui corvalla_flags)
    # Beside the guide writer, where a cross build looks for both (CORVALLA_HOST_TOOLS).
    set_target_properties(corvalla_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

file(GLOB CORVALLA_VECTOR_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
set(CORVALLA_RENDERED_DIR ${CMAKE_BINARY_DIR}/rendered)
set(CORVALLA_RENDERED_PICTURES)
foreach(svg IN LISTS CORVALLA_VECTOR_PICTURES)
    get_filename_component(name ${svg} NAME_WE)
    foreach(ratio IN LISTS CORVALLA_DRAWN_RATIOS)
        list(APPEND CORVALLA_RENDERED_PICTURES ${CORVALLA_RENDERED_DIR}/${name}@${ratio}x.png)
    endforeach()
endforeach()
# A tool run at build time: no window system, and no leak report at its exit.
add_custom_command(OUTPUT ${CORVALLA_RENDERED_PICTURES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:corvalla_pictures> --ratios ${ratios} ${CORVALLA_RENDERED_DIR} ${CORVALLA_VECTOR_PICTURES}
    DEPENDS corvalla_pictures ${CORVALLA_VECTOR_PICTURES}
    COMMENT "Drawing the vector pictures beforehand"
    VERBATIM)
set_source_files_properties(${CORVALLA_RENDERED_PICTURES} PROPERTIES GENERATED TRUE)
qt_add_resources(${CORVALLA_LIBRARY} corvalla_rendered
    PREFIX "/rendered"
    BASE ${CORVALLA_RENDERED_DIR}
    FILES ${CORVALLA_RENDERED_PICTURES})
