# chamber_module(<target> [DIRS <folders of src/...>] [DEPS <targets...>] [LINKS <targets...>])
# A static library made of every .cpp under <folders>; headers are included as
# "engine/scene/Transform.h" etc., relative to src/. Without .cpp files (or without DIRS,
# a group of modules) an interface library. LINKS are linked but not reached: libraries
# whose definitions it uses without including them (the platform's backend behind an
# interface).
# Modules are declared in building order. A module reaches its own folders and, through
# the modules declared before it that it names in DEPS, theirs and what they reach; an
# `#include "..."` of a folder of src/ outside that reach fails configuring, naming the
# file, so no module includes one declared after it or one beside it that it does not
# name, and the declared order is the include order. A folder belongs to one module: none
# lies inside another's.
function(chamber_module target)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;LINKS" ${ARGN})
  get_property(taken GLOBAL PROPERTY CHAMBER_MODULE_FOLDERS)
  foreach(dir IN LISTS M_DIRS)
    foreach(other IN LISTS taken)
      string(FIND "${dir}/" "${other}/" inside)
      string(FIND "${other}/" "${dir}/" around)
      if(inside EQUAL 0 OR around EQUAL 0)
        message(FATAL_ERROR "module ${target}: folder src/${dir} overlaps src/${other}, which another module holds")
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CHAMBER_MODULE_FOLDERS ${M_DIRS})

  set(reach ${M_DIRS})
  foreach(dep IN LISTS M_DEPS)
    get_property(dep_reach GLOBAL PROPERTY CHAMBER_MODULE_REACH_${dep})
    list(APPEND reach ${dep_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY CHAMBER_MODULE_REACH_${target} "${reach}")

  set(sources "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.h")
    chamber_check_includes(${target} "${reach}" ${found} ${headers})
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    # Compiled in batches of files: each batch parses the shared headers once.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${CHAMBER_UNITY_BUILD})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_LINKS})
  endif()
endfunction()

# chamber_check_includes(<target> <reach> <files...>)
# Fails on the first quoted include, in <files>, of a folder of src/ that is not in
# <reach> (nor under one of its folders). Headers of other libraries ("nlohmann/...")
# are not src/'s and pass.
function(chamber_check_includes target reach)
  foreach(file IN LISTS ARGN)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)/[^/\"]*\".*$" "\\1" folder "${line}")
      if(folder IN_LIST reach OR NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${folder}")
        continue()
      endif()
      set(reached FALSE)
      foreach(allowed IN LISTS reach)
        string(FIND "${folder}/" "${allowed}/" at)
        if(at EQUAL 0)
          set(reached TRUE)
          break()
        endif()
      endforeach()
      if(NOT reached)
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${file}")
        list(JOIN reach " " shown)
        message(FATAL_ERROR "${rel}: includes ${folder}, which ${target} does not reach "
                            "(its own folders and its dependencies': ${shown})")
      endif()
    endforeach()
  endforeach()
endfunction()

# chamber_tests(<dir under tests/> [RECURSE] DEPS <targets...> [EXCLUDE <file names...>]
#               [WASM_SKIP <Suite.Case...>])
# One test executable per folder of *Test.cpp files (with RECURSE, of its subfolders' too;
# but the EXCLUDE ones), compiled in batches of files like the libraries, every test
# registered with CTest, and the whole program once more in one process in shuffled
# order (CHAMBER_TEST_SEED; its output names the seed), so that a case that passes alone
# but not after another shows the state one case leaves to the next. In the browser
# build each executable is one CTest test run under node (starting node once per case
# would cost more than the cases), that shuffled run, without the WASM_SKIP cases, which
# need what a page does not have. A run in which no case is left fails: an entry that
# runs nothing cannot fail.
set(CHAMBER_TEST_SEED 1 CACHE STRING "The order of the shuffled whole-program test runs (1..99999)")
set(CHAMBER_TEST_OPTIONS "" CACHE STRING "Compile options for the test programs' own files, after the build type's")
function(chamber_tests dir)
  cmake_parse_arguments(T "RECURSE" "" "DEPS;EXCLUDE;WASM_SKIP" ${ARGN})
  if(T_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*Test.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*Test.cpp")
  endif()
  foreach(excluded IN LISTS T_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/tests/${dir}/${excluded}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  add_executable(${name} ${sources})
  # A test file's compile time goes mostly to the headers it includes (GoogleTest, the
  # harness, the game) and the code they instantiate: a batch does that once, so the
  # batches are twice the libraries' (16 files stay under a gigabyte). Batching changes
  # no case: each file keeps its own.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${CHAMBER_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 16)
  target_compile_options(${name} PRIVATE ${CHAMBER_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    CHAMBER_CONTENT_DIR="${CHAMBER_CONTENT_DIR}"
    CHAMBER_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CHAMBER_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  set(shuffled --gtest_shuffle --gtest_random_seed=${CHAMBER_TEST_SEED})
  set(nothing_ran "\\] 0 tests from 0 test suites ran")
  if(EMSCRIPTEN)
    # The host's files as they are (content, test data, temporary folders), and main's
    # result as node's exit status. The code is compiled as the game is; only the
    # optimiser's passes over each whole test program at link, which cost far more than
    # the tests run, are left out.
    target_link_options(${name} PRIVATE -O1 -sNODERAWFS=1 -sEXIT_RUNTIME=1
                        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/support/NodeLocalStorage.js")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/NodeLocalStorage.js")
    set(filter "")
    if(T_WASM_SKIP)
      list(JOIN T_WASM_SKIP ":" skipped)
      set(filter "--gtest_filter=-${skipped}")
    endif()
    add_test(NAME ${name} COMMAND ${name} ${filter} ${shuffled})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 FAIL_REGULAR_EXPRESSION "${nothing_ran}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    add_test(NAME shuffled.${name} COMMAND ${name} ${shuffled})
    # Started first: the longest entry of its program.
    set_tests_properties(shuffled.${name} PROPERTIES TIMEOUT 600 COST 1000 FAIL_REGULAR_EXPRESSION "${nothing_ran}")
  endif()
endfunction()

# chamber_game_module(<folder under src/game> [DEPS <game folders...>] [LIBS <targets...>])
# One module per game folder, named game_<folder> ("framework/raisers" gives
# game_framework_raisers). A folder may depend only on folders declared before it, so
# the declaration order is the dependency order and a cycle cannot be declared; its
# includes are checked as every module's are (chamber_module).
function(chamber_game_module folder)
  cmake_parse_arguments(G "" "" "DEPS;LIBS" ${ARGN})
  string(REPLACE "/" "_" target "game_${folder}")
  set(dep_targets "")
  foreach(dep IN LISTS G_DEPS)
    string(REPLACE "/" "_" dep_target "game_${dep}")
    if(NOT TARGET ${dep_target})
      message(FATAL_ERROR "game folder '${folder}' depends on '${dep}', which is not declared before it")
    endif()
    list(APPEND dep_targets ${dep_target})
  endforeach()
  chamber_module(${target} DIRS game/${folder} DEPS ${dep_targets} ${G_LIBS})
  set_property(GLOBAL APPEND PROPERTY CHAMBER_GAME_MODULES ${target})
endfunction()
