# Warning flags shared by every target of the project.
function(lumo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(LUMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the sources of a library folder: every .cpp below it.
# Folders are owned by one layer each, so globbing keeps adding a unit to a one-file change.
function(lumo_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per subfolder of a tests/ folder (tests/engine/core -> lumo_engine_core_tests),
# registered with CTest, so a unit under construction in one folder never breaks another's tests.
function(lumo_test_folders prefix)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _subdirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  include(GoogleTest)
  foreach(_dir ${_subdirs})
    if(NOT IS_DIRECTORY ${_dir})
      continue()
    endif()
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${_dir}/*.cpp")
    if(NOT _src)
      continue()
    endif()
    get_filename_component(_sub ${_dir} NAME)
    set(_name ${prefix}_${_sub}_tests)
    add_executable(${_name} ${_src})
    target_link_libraries(${_name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${_name} PRIVATE
      LUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      LUMO_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
      LUMO_PEERS_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures/peers"
      LUMO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    lumo_warnings(${_name})
    gtest_discover_tests(${_name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
