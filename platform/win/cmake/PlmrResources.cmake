# plmr_add_resources(<target> SCRIPT <file.rc> [FILES <file>...] [MODULE <name>])
#
# Embeds a module's resource script and the icons and bitmaps it names in the
# target, under ":/plmr/<module>/", keeping each file's path relative to the
# script's folder as the script names it. The resource loader finds a
# module's script through the module's name: by default the target's output
# name in lower case without its extension ("pelmora", "bwcc" for bwcc.dll),
# which is the name the module loader gives the module. Give MODULE when the
# two differ. The script is parsed when the module first loads a resource;
# an error names the script and the line.
#
# An executable also embeds its module name under ":/plmr-program/", so the
# program's module keeps that name, and finds its resources, whatever name
# its file has or it was started under.
#
# For a STATIC library target the embedded data must be initialised by hand
# (Q_INIT_RESOURCE); executables and shared modules need nothing.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)

function(plmr_add_resources target)
  cmake_parse_arguments(R "" "SCRIPT;MODULE" "FILES" ${ARGN})
  if(NOT R_SCRIPT)
    message(FATAL_ERROR "plmr_add_resources(${target}): SCRIPT is required")
  endif()
  if(NOT R_MODULE)
    get_target_property(output ${target} OUTPUT_NAME)
    if(NOT output)
      set(output ${target})
    endif()
    get_filename_component(output "${output}" NAME_WE)
    string(TOLOWER "${output}" R_MODULE)
  endif()
  get_filename_component(script "${R_SCRIPT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(base "${script}" DIRECTORY)
  set(files "${script}")
  foreach(file IN LISTS R_FILES)
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${base}")
    list(APPEND files "${path}")
  endforeach()
  foreach(path IN LISTS files)
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "plmr_add_resources(${target}): ${path} is missing")
    endif()
  endforeach()
  qt_add_resources(${target} "plmr_resources_${target}"
    PREFIX "/plmr/${R_MODULE}"
    BASE "${base}"
    FILES ${files})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(name_dir "${CMAKE_CURRENT_BINARY_DIR}/plmr_program_${target}")
    if(NOT EXISTS "${name_dir}/${R_MODULE}")
      file(WRITE "${name_dir}/${R_MODULE}" "")
    endif()
    qt_add_resources(${target} "plmr_program_${target}"
      PREFIX "/plmr-program"
      BASE "${name_dir}"
      FILES "${name_dir}/${R_MODULE}")
  endif()
endfunction()
