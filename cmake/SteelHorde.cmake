# Shared helpers: every library, executable and test suite of the project goes through these, so that warnings,
# include paths and test discovery are the same everywhere.

function(sh_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 reports -Wrestrict inside std::string concatenation at -O3 (a false positive fixed in 13).
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SH_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Adds every subfolder of the current source folder that has a CMakeLists.txt, in name order.
function(sh_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# sh_library(<target> [DEPS libs...]): a static library of every .cpp below the current folder.
function(sh_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        # A header-only or not yet written module: an interface target keeps dependants linking.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    sh_target_defaults(${target})
endfunction()

# sh_engine_module(<name> [DEPS libs...]): the library engine_<name>, part of the umbrella target `engine`.
function(sh_engine_module name)
    sh_library(engine_${name} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY SH_ENGINE_MODULES engine_${name})
endfunction()

# sh_test_suite(<name> [LIBS libs...]): one test executable test_<name> of every .cpp in the current folder,
# registered with CTest case by case.
function(sh_test_suite name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE sh_test_support ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    sh_target_defaults(test_${name})
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SH_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets" TIMEOUT 120)
    sh_needs_atlases(test_${name} ${ARG_LIBS})
endfunction()

# A test program over the game's content draws its sprites from the packed atlases: building the program alone
# (as a sanitizer run of chosen suites does) must bring them up to date.
function(sh_needs_atlases target)
    if("content" IN_LIST ARGN AND TARGET packed_atlases)
        add_dependencies(${target} packed_atlases)
    endif()
endfunction()

# sh_bench(<name> [LIBS libs...]): one benchmark executable bench_<name> of every .cpp in the current folder.
function(sh_bench name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
    sh_target_defaults(bench_${name})
    set_property(GLOBAL APPEND PROPERTY SH_BENCHES bench_${name})
endfunction()
