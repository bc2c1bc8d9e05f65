# One static library per src/ folder; sources are picked up from the folder so
# that adding a file needs no edit here. An area's widget side lies in its ui/ subfolder and is a
# library of its own, named with _ui (platform_ui is src/platform/ui/), so that the area's core
# library can be linked without Qt's widgets.
function(tidepost_area name)
  string(REPLACE "_" "/" _folder ${name})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${_folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${_folder}/*.h
       ${PROJECT_SOURCE_DIR}/src/${_folder}/*.qrc)
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(tidepost_${name} STATIC ${_sources})
  target_include_directories(tidepost_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tidepost_${name} PUBLIC ${ARGN})
  # An area is on the widget side when it links Qt's widgets or an area that does.
  set(_kind CORE)
  foreach(_dep ${ARGN})
    if(_dep STREQUAL "Qt6::Widgets")
      set(_kind WIDGETS)
    elseif(_dep MATCHES "^tidepost_")
      get_target_property(_widgets ${_dep} TIDEPOST_WIDGETS)
      if(_widgets)
        set(_kind WIDGETS)
      endif()
    endif()
  endforeach()
  if(_kind STREQUAL "WIDGETS")
    set_target_properties(tidepost_${name} PROPERTIES TIDEPOST_WIDGETS ON)
  endif()
  tidepost_precompile(tidepost_${name} ${_kind})
endfunction()

# One GoogleTest program per tests/ folder, linked with the shared test support. With
# TIDEPOST_TEST_SHARDS at N (the presets' 8) ctest runs each program as N GoogleTest shards, named
# tests_<area>/<shard>: starting a process, its QApplication and its fonts costs more than most
# tests take. GTEST_FILTER in the environment picks test cases across the shards. At 0 each test
# case is a ctest test of its own, in a process of its own. A folder's ui/ subfolder is a program
# of its own (tests_platform_ui). A CORE program tests code that links no widget: it runs under a
# QCoreApplication, needs no display platform and cannot link the widget side of the test support.
set(TIDEPOST_TEST_SHARDS 0 CACHE STRING "Run each test program as this many shards (0: one process a test)")
function(tidepost_tests area)
  cmake_parse_arguments(PARSE_ARGV 1 _arg "CORE" "" "")
  string(REPLACE "/" "_" _name ${area})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(_arg_CORE)
    add_executable(tests_${_name} ${_sources})
    target_link_libraries(tests_${_name} PRIVATE tidepost_test_main_core ${_arg_UNPARSED_ARGUMENTS})
    set(_env)
    tidepost_precompile(tests_${_name} CORE TESTS)
  else()
    add_executable(tests_${_name} ${_sources})
    target_link_libraries(tests_${_name} PRIVATE tidepost_test_main ${_arg_UNPARSED_ARGUMENTS})
    set(_env "QT_QPA_PLATFORM=offscreen")
    tidepost_precompile(tests_${_name} WIDGETS TESTS)
  endif()
  # A test program's own files are compiled without optimisation and without the fuzzer's
  # coverage: the code they test keeps both in the areas' libraries, and a test file, a long run of
  # expanded assertions, then compiles in a third of the time under the sanitizers.
  if(TIDEPOST_SANITIZE OR TIDEPOST_FUZZ)
    target_compile_options(tests_${_name} PRIVATE -O0)
  endif()
  if(TIDEPOST_FUZZ)
    target_compile_options(tests_${_name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(TIDEPOST_TEST_SHARDS GREATER 0)
    math(EXPR _last "${TIDEPOST_TEST_SHARDS} - 1")
    foreach(_shard RANGE ${_last})
      add_test(NAME tests_${_name}/${_shard} COMMAND tests_${_name}
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set(_shard_env ${_env} GTEST_TOTAL_SHARDS=${TIDEPOST_TEST_SHARDS} GTEST_SHARD_INDEX=${_shard})
      set_tests_properties(tests_${_name}/${_shard} PROPERTIES ENVIRONMENT "${_shard_env}")
    endforeach()
  elseif(_env)
    gtest_discover_tests(tests_${_name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "${_env}"
      DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(tests_${_name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
