# tavik_add_test(NAME [SERIAL] [WEBENGINE] [TIMEOUT seconds] SOURCES sources... LIBS libs...)
# One GoogleTest executable per unit; ctest runs each test case on its own.
# SERIAL keeps other tests off the machine while these run: for cases that
# race two connections and need the scheduler to keep up. WEBENGINE marks
# the executables whose cases start the embedded browser (show a page): they
# need the browser library beside the program. TIMEOUT is for the cases
# that need longer than the run's default (tools/run-suite.sh sets it, per
# build); every other case has that default.
include(GoogleTest)

# Test code is compiled for a quick build rather than for speed: at -Og with
# line tables it compiles in about half the time of -O2 -g, still names the
# file and line of a crash, and the program's code under test keeps the
# build type's flags. The later options win over the build type's.
function(tavik_test_code target)
    target_compile_options(${target} PRIVATE -Og -g1)
endfunction()

function(tavik_add_test name)
    cmake_parse_arguments(T "SERIAL;WEBENGINE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    tavik_test_code(${name})
    # Tests that link the test-support library get its main (with a Qt
    # application); the others use GoogleTest's own.
    # They also get the program's dlopen, so that the embedded engine of each
    # test process finds ICU at once, as in the program.
    if("tavik_test_support" IN_LIST T_LIBS)
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest tavik_engine_icu)
        target_precompile_headers(${name} REUSE_FROM tavik_test_support)
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    if("tavik_program" IN_LIST T_LIBS)
        target_link_libraries(${name} PRIVATE tavik_program_tables)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    # Each test executable would carry its own copy of the program's whole
    # debug information (a hundred copies, gigabytes written at every build)
    # that nobody reads; the sanitizer build keeps its line tables for the
    # reports, and TAVIK_TEST_DEBUG_INFO keeps them for a debugger.
    if(NOT TAVIK_SANITIZE AND NOT TAVIK_TEST_DEBUG_INFO)
        target_link_options(${name} PRIVATE -Wl,--strip-debug)
    endif()
    set(serial FALSE)
    if(T_SERIAL)
        set(serial TRUE)
    endif()
    # A case's own TIMEOUT property would win over ctest's --timeout, so
    # only the cases that need longer than the default carry one.
    set(timeout "")
    if(T_TIMEOUT)
        set(timeout TIMEOUT ${T_TIMEOUT})
    endif()
    set(sanitizer_options "")
    if(T_WEBENGINE)
        add_dependencies(${name} webbrowser)
        # The browser engine (Chromium inside Qt WebEngine) keeps objects of
        # its own until exit on purpose and frees some through a base of
        # another size; its internal functions carry no names, so no
        # suppression could name less than the whole library. In the
        # processes of these executables the leak and delete-size checks are
        # off; every other check stays on. An executable none of whose cases
        # shows a page is not marked, so that its start-up, panels and
        # closing are leak-checked.
        if(TAVIK_SANITIZE)
            set(sanitizer_options ENVIRONMENT_MODIFICATION
                "ASAN_OPTIONS=string_append::detect_leaks=0:new_delete_type_mismatch=0")
        endif()
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${timeout} RUN_SERIAL ${serial} ENVIRONMENT "TAVIK_PROGRAM_DIR=${TAVIK_PROGRAM_DIR}"
                   ${sanitizer_options})
endfunction()

# tavik_folder(NAME SOURCES sources... LINKS folders...)
# One folder of the program as a static library tavik_NAME. Its headers are
# seen only by the folders that link it, and a folder links only folders
# below it: an include that runs upward does not build.
function(tavik_folder name)
    cmake_parse_arguments(F "" "" "SOURCES;LINKS" ${ARGN})
    add_library(tavik_${name} STATIC ${F_SOURCES})
    target_include_directories(tavik_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(tavik_${name} PUBLIC ${F_LINKS})
    target_precompile_headers(tavik_${name} REUSE_FROM tavik_platform)
    set_property(GLOBAL APPEND PROPERTY TAVIK_FOLDER_LIBRARIES tavik_${name})
endfunction()

# tavik_export_folder_graph(libraries...)
# Writes <build>/folder-graph.json: every folder library (those of
# tavik_folder and the ones named here, made otherwise), its source folder,
# its archive and the folder libraries it links directly. A static library
# links nothing, so an upward call would only fail where the whole program
# is linked, and there it does not fail; tools/check-layers.py reads this
# to find each folder's calls to folders it does not link.
function(tavik_export_folder_graph)
    get_property(folders GLOBAL PROPERTY TAVIK_FOLDER_LIBRARIES)
    set(libraries ${ARGN} ${folders})
    set(entries "")
    foreach(library IN LISTS libraries)
        get_target_property(links ${library} LINK_LIBRARIES)
        set(deps "")
        foreach(link IN LISTS links)
            if(link IN_LIST libraries)
                list(APPEND deps "\"${link}\"")
            endif()
        endforeach()
        list(JOIN deps ", " deps)
        get_target_property(source_dir ${library} SOURCE_DIR)
        list(APPEND entries "    {\"library\": \"${library}\", \"source\": \"${source_dir}\", \"archive\": \"$<TARGET_FILE:${library}>\", \"links\": [${deps}]}")
    endforeach()
    list(JOIN entries ",\n" entries)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/folder-graph.json CONTENT
        "{\n  \"nm\": \"${CMAKE_NM}\",\n  \"folders\": [\n${entries}\n  ]\n}\n")
endfunction()
