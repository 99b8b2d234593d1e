# Compiles a file that includes HEADER with the include folders of one library (INCLUDES, a list)
# and checks the outcome: EXPECT=unreachable passes only when the header is not found, EXPECT=found
# only when the file compiles.
#   cmake -DCXX=<compiler> -DINCLUDES=<dirs> -DHEADER=<path> -DEXPECT=<found|unreachable> -P check-include.cmake
string(MAKE_C_IDENTIFIER "${HEADER}" name)
set(source ${CMAKE_CURRENT_BINARY_DIR}/include_${name}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
set(flags)
foreach(dir IN LISTS INCLUDES)
    list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${CXX} -std=c++17 -fPIC -fsyntax-only ${flags} ${source}
                RESULT_VARIABLE failed ERROR_VARIABLE output)
if(EXPECT STREQUAL "found" AND failed)
    message(FATAL_ERROR "${HEADER} should be reachable:\n${output}")
elseif(EXPECT STREQUAL "unreachable")
    if(NOT failed)
        message(FATAL_ERROR "${HEADER} is reachable, against the direction of the layers")
    elseif(NOT output MATCHES "No such file")
        message(FATAL_ERROR "${HEADER} failed for another reason:\n${output}")
    endif()
endif()
