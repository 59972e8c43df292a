# The build tree is laid out as an install is, under build/stage: the program
# finds its modules, drivers and data relative to its own location in both.
set(PELMORA_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(PELMORA_MODULE_SUBDIR "${CMAKE_INSTALL_LIBDIR}/pelmora")
set(PELMORA_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/pelmora")
set(PELMORA_STAGE_BIN "${PELMORA_STAGE_DIR}/${CMAKE_INSTALL_BINDIR}")
set(PELMORA_STAGE_MODULES "${PELMORA_STAGE_DIR}/${PELMORA_MODULE_SUBDIR}")
set(PELMORA_STAGE_DATA "${PELMORA_STAGE_DIR}/${PELMORA_DATA_SUBDIR}")
file(MAKE_DIRECTORY "${PELMORA_STAGE_BIN}" "${PELMORA_STAGE_MODULES}" "${PELMORA_STAGE_DATA}")
# The tests' module folder: every staged module (a link into the stage) and the drivers that
# only tests load, which are neither staged nor installed.
set(PELMORA_TEST_MODULES "${CMAKE_BINARY_DIR}/tests/modules")
file(MAKE_DIRECTORY "${PELMORA_TEST_MODULES}")

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PELMORA_STAGE_BIN}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PELMORA_STAGE_MODULES}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# pelmora_run_path(TARGET [PATH...]): what the stage and the install hold searches for its
# libraries in PATH only, each relative to $ORIGIN, and is linked with that search path at
# once. Linked with a build path first and rewritten at install, a binary keeps the room made
# for the longer installed path as empty entries in the stage, and the loader takes an empty
# entry for the current directory. No PATH: the binary searches no folder of its own.
function(pelmora_run_path target)
  list(JOIN ARGN ":" path)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${path}" BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# pelmora_bind_locally(TARGET): a shared library of the platform calls its own functions
# directly, not through the PLT, so the loader binds fewer symbols as the program starts
# (about 420 fewer for libplmrwin and libplmrowl together). Nothing outside the library
# defines one of its functions to replace it, so nothing changes but the binding.
function(pelmora_bind_locally target)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
endfunction()

include(GoogleTest)

# The order in which each test program's `.whole` entry runs its tests (see pelmora_add_gtest).
set(PELMORA_SHUFFLE_SEED 27 CACHE STRING "Seed of the shuffled whole-program test runs")

# pelmora_add_gtest(NAME SOURCES ... [LIBS ...] [OWN_MAIN] [WORKING_DIRECTORY dir] [ENVIRONMENT ...]
#                   [LABELS ...])
# A GoogleTest executable in build/tests, registered with CTest test by test.
# Tests run headless on Qt's offscreen platform; OWN_MAIN is for tests that
# link a main of their own (the platform's test main makes the Qt application).
function(pelmora_add_gtest name)
  cmake_parse_arguments(T "OWN_MAIN" "WORKING_DIRECTORY;TEST_PREFIX" "SOURCES;LIBS;ENVIRONMENT;LABELS"
    ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    PELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PELMORA_STAGE_DIR="${PELMORA_STAGE_DIR}"
    PELMORA_STAGE_MODULES="${PELMORA_STAGE_MODULES}"
    PELMORA_TEST_MODULES="${PELMORA_TEST_MODULES}"
    PELMORA_STAGE_DATA="${PELMORA_STAGE_DATA}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  # CMake 3.25's gtest_discover_tests drops the escapes of a list-valued
  # ENVIRONMENT property, so the variables reach the test through env(1).
  set(launcher env QT_QPA_PLATFORM=offscreen ${T_ENVIRONMENT})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  set(properties "")
  if(T_LABELS)
    set(properties PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_TEST_PREFIX)
    list(APPEND properties TEST_PREFIX "${T_TEST_PREFIX}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${T_WORKING_DIRECTORY}"
    ${properties})
  # The same tests once more, all in one process and shuffled: a test that leans on what an
  # earlier one left behind fails here. The seed is fixed, so a failure repeats; GoogleTest
  # prints it at the start of the run.
  set(whole_labels whole ${T_LABELS})
  add_test(NAME ${name}.whole
    COMMAND ${name} --gtest_shuffle --gtest_random_seed=${PELMORA_SHUFFLE_SEED}
    WORKING_DIRECTORY "${T_WORKING_DIRECTORY}")
  set_tests_properties(${name}.whole PROPERTIES LABELS "${whole_labels}")
endfunction()
