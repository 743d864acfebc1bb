# Shared build settings for every target of ours: warnings are errors, sanitizers when asked.
add_library(redmarch_options INTERFACE)
target_compile_options(redmarch_options INTERFACE -Wall -Wextra -Werror)
if(REDMARCH_SANITIZE)
  target_compile_options(redmarch_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(redmarch_options INTERFACE -fsanitize=address,undefined)
endif()
if(REDMARCH_TSAN)
  if(REDMARCH_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  target_compile_options(redmarch_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(redmarch_options INTERFACE -fsanitize=thread)
endif()

# One library per folder under src/. A folder that has no sources yet is an interface target,
# so later work only drops files in.
function(redmarch_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE redmarch_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder under tests/, linking only what that folder's library links.
function(redmarch_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main redmarch_options)
  include(GoogleTest)
  # One ENVIRONMENT entry per variable: a ';' inside a single value would be split on the way
  # through the discovery script and only the first variable would arrive.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "REDMARCH_BIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
               ENVIRONMENT_MODIFICATION "REDMARCH_CONTENT_DIR=set:${PROJECT_SOURCE_DIR}/content")
endfunction()
