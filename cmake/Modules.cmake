# ec_module(NAME DIR DEPS...): a static library of every .cpp under DIR. A module whose folder holds
# no sources yet is an interface library, so that dependants link while it is being written.
function(ec_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# ec_test_suite(NAME DIR DEPS...): one GoogleTest binary of every .cpp under DIR, registered with CTest.
function(ec_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    EC_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    EC_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  set(properties ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if(EC_SANITIZER_TEST_ENV)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${EC_SANITIZER_TEST_ENV}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()
