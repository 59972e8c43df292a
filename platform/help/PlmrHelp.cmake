# plmr_add_help_file(<target> OUTPUT <path> MAP <map> TOPIC_DIRS <dirs...>
#                    [DEPENDS <generated files...>])
# Compiles the topics of TOPIC_DIRS with the context map MAP into the help
# file OUTPUT, as part of the default build; an error in the sources fails the
# build. DEPENDS names topic files that other build steps generate, so they
# are made first and a change to them rebuilds the help file.
include_guard(GLOBAL)

function(plmr_add_help_file target)
  cmake_parse_arguments(H "" "OUTPUT;MAP" "TOPIC_DIRS;DEPENDS" ${ARGN})
  if(NOT H_OUTPUT OR NOT H_MAP OR NOT H_TOPIC_DIRS)
    message(FATAL_ERROR "plmr_add_help_file(${target}): OUTPUT, MAP and TOPIC_DIRS are required")
  endif()
  get_filename_component(map "${H_MAP}" ABSOLUTE)
  get_filename_component(output "${H_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(dir_args "")
  set(sources "")
  foreach(dir IN LISTS H_TOPIC_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE)
    list(APPEND dir_args --topic-dir "${dir}")
    # A topic added or removed re-runs CMake, so the compiler sees it. Folders
    # in the build tree hold generated topics, which DEPENDS names instead.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${dir}" NORMALIZE generated)
    if(NOT generated)
      file(GLOB topics CONFIGURE_DEPENDS "${dir}/*.md")
      list(APPEND sources ${topics})
    endif()
  endforeach()
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND plmr-hc --map "${map}" --out "${output}" ${dir_args}
    DEPENDS plmr-hc "${map}" ${sources} ${H_DEPENDS}
    COMMENT "Compiling help file ${H_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
