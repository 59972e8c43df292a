# plmr_add_module(<target> OUTPUT <file name> SOURCES <sources...> [LIBS <libraries...>]
#                 [OUTPUT_DIRECTORY <dir>] [NO_INSTALL])
#
# Builds a loadable module (bwcc.dll, PDF.DRV, ...) as a shared object with
# exactly the given file name in the module folder of the stage (or in
# OUTPUT_DIRECTORY, for modules that only tests load), linked to the platform
# library. A staged module is also linked into the tests' module folder
# (PELMORA_TEST_MODULES), where the tests find it beside their own drivers.
# LoadLibrary runs its start entry
#   extern "C" int LibMain(HINSTANCE hInstance)   (non-zero = loaded)
# when it is loaded and its exit entry
#   extern "C" int WEP(int nExitType)
# when it is freed; both are optional. Exports are extern "C" functions that
# GetProcAddress finds by name. Beside the API, a module may include the
# platform's internal headers for modules (<plmr_internal/...>: target
# plmrwininternal), and nothing else of platform/win/src.
include_guard(GLOBAL)

function(plmr_add_module target)
  cmake_parse_arguments(M "NO_INSTALL" "OUTPUT;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  set(M_STAGED OFF)
  if(NOT M_OUTPUT_DIRECTORY)
    set(M_OUTPUT_DIRECTORY "${PELMORA_STAGE_MODULES}")
    set(M_STAGED ON)
  endif()
  if(NOT M_OUTPUT)
    message(FATAL_ERROR "plmr_add_module(${target}): OUTPUT <file name> is required")
  endif()
  add_library(${target} MODULE ${M_SOURCES})
  target_link_libraries(${target} PRIVATE plmrwininternal ${M_LIBS})
  # Every shared object names the C library it runs on, as Debian's rules expect, also one
  # that calls nothing of it itself: the linker would leave it out.
  target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
  string(FIND "${M_OUTPUT}" "." dot REVERSE)
  if(dot EQUAL -1)
    set(base "${M_OUTPUT}")
    set(suffix "")
  else()
    string(SUBSTRING "${M_OUTPUT}" 0 ${dot} base)
    string(SUBSTRING "${M_OUTPUT}" ${dot} -1 suffix)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${base}"
    SUFFIX "${suffix}"
    LIBRARY_OUTPUT_DIRECTORY "${M_OUTPUT_DIRECTORY}"
    CXX_VISIBILITY_PRESET default)
  if(M_STAGED)
    # Modules sit beside the platform library, in the stage and installed; linked with that
    # path at once, the stage holds no room left for another (pelmora_run_path).
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
    if(DEFINED PELMORA_TEST_MODULES)
      file(CREATE_LINK "${M_OUTPUT_DIRECTORY}/${M_OUTPUT}" "${PELMORA_TEST_MODULES}/${M_OUTPUT}"
        SYMBOLIC)
    endif()
  endif()
  if(NOT M_NO_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION "${PELMORA_MODULE_SUBDIR}")
  endif()
endfunction()
