# The core library on its own: built and linked without Qt Widgets, and usable so.
add_executable(core_without_widgets ${CMAKE_CURRENT_LIST_DIR}/core_without_widgets.cpp)
target_link_libraries(core_without_widgets PRIVATE corvalla_core Qt6::Test corvalla_flags)
add_test(NAME core_without_widgets COMMAND core_without_widgets)
set_tests_properties(core_without_widgets PROPERTIES
    LABELS core
    ENVIRONMENT "${CORVALLA_TEST_ENV}"
    TIMEOUT 120)

# Includes against the direction of the layers do not compile: each row is a library and a header
# it must not reach; the last rows are headers it must reach, so that the check cannot pass for a
# broken command.
set(layer_cases
    "corvalla_text storage/RecordFile.h unreachable"
    "corvalla_storage widgets/MsgBox.h unreachable"
    "corvalla_storage reports/Report.h unreachable"
    "corvalla_reports reports/windows/ReportOutput.h unreachable"
    "corvalla_records members/MemberSearch.h unreachable"
    "corvalla_members members/windows/TfrmTiratori.h unreachable"
    "corvalla_cards members/MemberSearch.h unreachable"
    "corvalla_cards_windows members/windows/TfrmTiratori.h unreachable"
    "corvalla_receipts app/Crypt.h unreachable"
    "corvalla_widgets reports/windows/ListPanel.h unreachable"
    "corvalla_members_windows members/MemberSearch.h found"
    "corvalla_app_windows takings/windows/TfrmRiepCosti.h found")
foreach(row IN LISTS layer_cases)
    string(REPLACE " " ";" row "${row}")
    list(GET row 0 lib)
    list(GET row 1 header)
    list(GET row 2 expect)
    string(MAKE_C_IDENTIFIER "${lib}_${header}" case)
    add_test(NAME layers_${case}
             COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER}
                     "-DINCLUDES=$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>"
                     -DHEADER=${header} -DEXPECT=${expect} -P ${CMAKE_CURRENT_LIST_DIR}/check-include.cmake
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(layers_${case} PROPERTIES LABELS core TIMEOUT 60)
endforeach()
