# Shared build rules: one library per folder, one test executable per test folder.

set(Q_WARNINGS -Wall -Wextra -Werror)

# Sources of a folder: its own *.cpp and *.h, not recursive; main.cpp belongs to a program.
function(q_folder_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Sources of the current folder and of its sub-folders split off by concern (subdirs), for the
# target name of caller. A sub-folder with its own CMakeLists.txt is a target of its own.
function(q_split_sources out caller name)
  set(subdirs ${ARGN})
  q_folder_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dir ${subdirs})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
      message(FATAL_ERROR "${caller}(${name}): no sub-folder ${dir}")
    endif()
    q_folder_sources(sub ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    list(APPEND srcs ${sub})
  endforeach()
  # A new sub-folder left out of SUBDIRS would only show as missing symbols at link time,
  # or as tests that silently never run.
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    get_filename_component(dir ${child} NAME)
    if(IS_DIRECTORY ${child} AND NOT EXISTS ${child}/CMakeLists.txt AND NOT dir IN_LIST subdirs)
      file(GLOB loose ${child}/*.cpp ${child}/*.h)
      if(loose)
        message(FATAL_ERROR "${caller}(${name}): sub-folder ${dir} is not in SUBDIRS")
      endif()
    endif()
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# q_library(name [QT] [SHARED] [SUBDIRS dir...] [DEPS lib...])
# QT: the folder holds GUI classes (Qt Widgets, moc).
# SUBDIRS: sub-folders split off by concern that stay part of this library (a sub-folder with
# its own CMakeLists.txt is a library of its own and is not listed).
function(q_library name)
  cmake_parse_arguments(A "QT;SHARED" "" "DEPS;SUBDIRS" ${ARGN})
  q_split_sources(srcs q_library ${name} ${A_SUBDIRS})
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  endif()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    # A folder with headers only, or not begun yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} ${kind} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${Q_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS} Threads::Threads)
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Network)
  endif()
endfunction()

# q_program(name SOURCES ... DEPS ...)
function(q_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${Q_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# q_test(name [GUI] [SERIAL] [SUBDIRS dir...] DEPS ...): every *.cpp of the current test folder,
# GoogleTest, run by CTest.
# GUI tests get a QApplication (offscreen) from the shared test main.
# EXCLUDE: sources of the folder that belong to another target of it.
# SUBDIRS: sub-folders split off by concern whose tests join this executable, as for q_library.
# SERIAL: the tests run alone, for protocol windows of a few milliseconds that a
# loaded machine would miss.
function(q_test name)
  cmake_parse_arguments(A "GUI;SERIAL" "" "DEPS;EXCLUDE;SUBDIRS" ${ARGN})
  q_split_sources(srcs q_test ${name} ${A_SUBDIRS})
  foreach(file ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_executable(${name} ${srcs})
  # Test sources build with -Og: GoogleTest's macros make -O2 twice as slow to compile, and the
  # code under test lives in the optimised libraries. The sanitizer build optimises nothing.
  set(optimise -Og)
  if(Q_SANITIZE)
    set(optimise "")
  endif()
  target_compile_options(${name} PRIVATE ${Q_WARNINGS} ${optimise})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${A_DEPS} test_support GTest::gmock)
  if(A_GUI)
    target_link_libraries(${name} PRIVATE test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE test_main)
  endif()
  # NO_PRETTY_VALUES: a parameter's printed value (often its raw bytes or an
  # address) would make the CTest name change from run to run.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    # Test paths are compiled into tests/support (TestPaths.h); only the platform comes from here.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL ${A_SERIAL}
    TEST_PREFIX "${name}.")
endfunction()

include(GoogleTest)

# Every target defined below dir (libraries, programs, tests).
function(q_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    q_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The layer manifest: for every library and executable of the tree, its kind, folder, sources and
# the libraries it links, as this build has them (tests/layers checks the includes against it).
# Written at generate time, so it never lags behind the CMake files. Call once, after every
# add_subdirectory.
function(q_write_layer_manifest file)
  q_collect_targets(${PROJECT_SOURCE_DIR} targets)
  # Generated sources (moc, resources) live here and belong to no layer.
  set(content "binary;${PROJECT_BINARY_DIR}\n")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links "$<TARGET_PROPERTY:${target},INTERFACE_LINK_LIBRARIES>")
      set(sources "")
    elseif(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      set(links "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
      set(sources "$<TARGET_PROPERTY:${target},SOURCES>")
    else()
      continue()
    endif()
    string(APPEND content "target;${target};${type}\n"
                          "dir;$<TARGET_PROPERTY:${target},SOURCE_DIR>\n"
                          "sources;${sources}\n"
                          "links;${links}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()
