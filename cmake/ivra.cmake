# ivra_layer(<name> DIRS <dir>... LIBS <lib>...)
#
# One static, position-independent library per layer, made of every *.cpp below the given
# directories except tests (*_test.cpp) and test helpers (*_testutil.cpp). Each layer also gets
# one test program, <name>_tests, from every *_test.cpp and *_testutil.cpp below the same
# directories, registered with CTest test by test.
function(ivra_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  set(tests "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    foreach(f IN LISTS found)
      if(f MATCHES "_(test|testutil)\\.cpp$")
        list(APPEND tests "${f}")
      elseif(NOT f MATCHES "_main\\.cpp$")
        list(APPEND sources "${f}")
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    # A layer without code yet still links: an empty translation unit stands in.
    set(stub "${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp")
    file(WRITE "${stub}" "// intentionally empty\n")
    list(APPEND sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  if(tests)
    ivra_test_program(${name}_tests SOURCES ${tests} LIBS ${name})
  endif()
endfunction()

# ivra_test_program(<name> SOURCES <file>... LIBS <lib>...)
#
# Every test program carries the helper for a test folder of its own (platform's test program
# has it from its own directory already).
function(ivra_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  set(folder_helper "${CMAKE_SOURCE_DIR}/platform/temp_folder_testutil.cpp")
  if(NOT folder_helper IN_LIST T_SOURCES)
    list(APPEND T_SOURCES "${folder_helper}")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  # Tests find their fixture files relative to the source tree.
  target_compile_definitions(${name} PRIVATE IVRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             IVRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
