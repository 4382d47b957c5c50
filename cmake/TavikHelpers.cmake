# tavik_add_test(NAME [SERIAL] SOURCES sources... LIBS libs...)
# One GoogleTest executable per unit; ctest runs each test case on its own.
# SERIAL keeps other tests off the machine while these run: for cases that
# race two connections and need the scheduler to keep up.
include(GoogleTest)
function(tavik_add_test name)
    cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    # Tests that link the test-support library get its main (with a Qt
    # application); the others use GoogleTest's own.
    # They also get the program's dlopen, so that the embedded engine of each
    # test process finds ICU at once, as in the program.
    if("tavik_test_support" IN_LIST T_LIBS)
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest tavik_engine_icu)
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    set(serial FALSE)
    if(T_SERIAL)
        set(serial TRUE)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 120 RUN_SERIAL ${serial} ENVIRONMENT "TAVIK_PROGRAM_DIR=${TAVIK_PROGRAM_DIR}")
endfunction()
