# vyk_add_library(<name> [DEPS <targets>...] [EXCLUDE <subfolder>...])
#   One static library per top-level folder: every .cpp below the calling folder,
#   except those under a "main/" folder (executables live there) and those under
#   the listed subfolders (libraries of their own, higher in the layering).
function(vyk_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main/[^/]*$")
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vyk_options ${ARG_DEPS})
  else()
    # A folder with headers only so far.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vyk_options ${ARG_DEPS})
  endif()
endfunction()

# vyk_add_test_binary(<name> <folder> [DEPS <targets>...] [EXCLUDE <subfolder>...]
#                     [FIXTURES <ctest fixtures>...])
#   One GoogleTest binary from every .cpp below tests/<folder> (except the listed
#   subfolders, which have binaries of their own), registered with CTest; its tests
#   require the listed CTest fixtures.
function(vyk_add_test_binary name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;FIXTURES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${folder}/${sub}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(fixture_properties)
  if(ARG_FIXTURES)
    set(fixture_properties FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vyk_options vyk_test_support ${ARG_DEPS}
    GTest::gmock GTest::gtest GTest::gtest_main)
  # Listing the tests of a large sanitizer binary takes seconds on a loaded machine: the
  # discovery's time bound is a minute, not the default five seconds.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 120 ${fixture_properties})
endfunction()
