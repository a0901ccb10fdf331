# Include roots and the module graph.
#
# No folder of the checkout is an include path. Each module exports <build>/include/<module>, a
# folder that holds one symbolic link, named like the module's folder, to that source folder: code
# spells "engine/base/X.h" and finds it only when it links ec_base. A test suite, benchmark or tool
# sees its own folder the same way. Every target's sources and links, and the folders each target
# owns, are written to <build>/module-graph.txt at the end of configuring, for ec_include_check.

# Makes <build>/include/NAME/DIR a link to the source folder DIR; sets OUT to <build>/include/NAME.
function(ec_include_root name dir out)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(link ${root}/${dir})
  set(target ${CMAKE_SOURCE_DIR}/${dir})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(NOT current STREQUAL target)
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${target} ${link} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Records in the graph that TARGET "owns" the source folder DIR (its files are TARGET's, and code
# that links TARGET may include them) or only "sees" it (TARGET's own code may include its files).
function(ec_graph_folder target kind dir)
  set_property(GLOBAL APPEND PROPERTY EC_GRAPH_LINES "${kind} ${target} ${dir}")
endfunction()

# ec_module(NAME DIR DEPS...): a static library of every .cpp under DIR. A module whose folder holds
# no sources yet is an interface library, so that dependants link while it is being written.
function(ec_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  ec_include_root(${name} ${dir} root)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC ${root})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE ${root})
  endif()
  ec_graph_folder(${name} owns ${dir})
endfunction()

# ec_sees(TARGET DIR): TARGET's own code (not its dependants) may include the files of DIR.
function(ec_sees target dir)
  ec_include_root(${target} ${dir} root)
  target_include_directories(${target} PRIVATE ${root})
  ec_graph_folder(${target} sees ${dir})
endfunction()

# ec_test_suite(NAME DIR DEPS...): one GoogleTest binary of every .cpp under DIR, registered with
# CTest. It sees its own folder and the shared helpers of tests/support.
function(ec_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  ec_include_root(${name} ${dir} root)
  target_include_directories(${name} PRIVATE ${root})
  ec_graph_folder(${name} owns ${dir})
  ec_sees(${name} tests/support)
  target_compile_definitions(${name} PRIVATE
    EC_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    EC_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  set(properties ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if(EC_SANITIZER_TEST_ENV)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${EC_SANITIZER_TEST_ENV}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# Every target under DIR and its sub-folders.
function(ec_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    ec_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes the graph: "owns T DIR", "sees T DIR", "file T PATH" (a source of T), "links T U" (T's code
# is built with U) and "exports T U" (so is the code that links T) lines, paths relative to the
# checkout. Called once, when the whole project is configured.
function(ec_write_module_graph)
  ec_targets_below(${CMAKE_SOURCE_DIR} targets)
  get_property(lines GLOBAL PROPERTY EC_GRAPH_LINES)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      if(source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
      list(APPEND lines "file ${target} ${source}")
    endforeach()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(links ${interface})
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(link IN_LIST targets)
        list(APPEND lines "links ${target} ${link}")
      endif()
    endforeach()
    foreach(link IN LISTS interface)
      if(link IN_LIST targets)
        list(APPEND lines "exports ${target} ${link}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES lines)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/module-graph.txt CONTENT "${text}\n" @ONLY)
endfunction()
