# Layers: which code may include which.
#
#   platform        platform/*         the outside libraries behind our own interfaces
#   core            core/*             platform
#   db              db/                platform, core
#   labels_common   labels/common/**   platform, core
#   window          labels/language/*, labels/driver/*
#                                      platform, core, labels_common, window
#   admin           admin/**           platform, core, db, labels_common
#   reports         reports/**         platform, core, db, labels_common
#   installer       installer/**       platform (instavo shares nothing else with kelvane)
#
# A library sees only the include paths of the libraries it links. Each layered
# library exports one include root of its own, made in the build tree: a folder
# holding a link to the library's source folder under its path in the tree (for
# core: <build>/layers/core/core -> <source>/core), so "core/Values.h" keeps working
# for those that link core, and fails to compile for those that do not. No library
# exports the source tree's root. At the end of the configuration every link
# between layered libraries is checked against the table above, so a library that
# links past its layer stops the configuration, naming the link.
#
# kelvane_library() puts each library in its layer by its folder; a library made
# by hand calls kelvane_layer(<target>) after add_library(), with LAYER <name> when
# its folder does not tell its layer and FOLDER <dir> when its headers lie elsewhere.

set(KELVANE_LAYERS platform core db labels_common window admin reports installer)
set(KELVANE_LAYER_USES_platform platform)
set(KELVANE_LAYER_USES_core platform core)
set(KELVANE_LAYER_USES_db platform core db)
set(KELVANE_LAYER_USES_labels_common platform core labels_common)
set(KELVANE_LAYER_USES_window platform core labels_common window)
set(KELVANE_LAYER_USES_admin platform core db labels_common admin)
set(KELVANE_LAYER_USES_reports platform core db labels_common reports)
set(KELVANE_LAYER_USES_installer platform installer)

# The layer of a source folder (relative to the project's root), or "" for none.
function(kelvane_layer_of_folder folder out)
  set(_layer "")
  if(folder MATCHES "^platform(/|$)")
    set(_layer platform)
  elseif(folder MATCHES "^core(/|$)")
    set(_layer core)
  elseif(folder MATCHES "^db(/|$)")
    set(_layer db)
  elseif(folder MATCHES "^labels/common(/|$)")
    set(_layer labels_common)
  elseif(folder MATCHES "^labels/(language|driver)/[^/]+(/|$)")
    set(_layer window)
  elseif(folder MATCHES "^admin(/|$)")
    set(_layer admin)
  elseif(folder MATCHES "^reports(/|$)")
    set(_layer reports)
  elseif(folder MATCHES "^installer(/|$)")
    set(_layer installer)
  endif()
  set(${out} "${_layer}" PARENT_SCOPE)
endfunction()

# kelvane_layer(<target> [LAYER <name>] [FOLDER <dir>])
# Puts a library in its layer and gives it the include root of its folder
# (default: the current source folder).
function(kelvane_layer target)
  cmake_parse_arguments(ARG "" "LAYER;FOLDER" "" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${ARG_FOLDER})
  if(NOT ARG_LAYER)
    kelvane_layer_of_folder("${_rel}" ARG_LAYER)
  endif()
  if(NOT ARG_LAYER IN_LIST KELVANE_LAYERS)
    message(FATAL_ERROR "kelvane_layer(${target}): folder '${_rel}' has no layer; name one of ${KELVANE_LAYERS} with LAYER")
  endif()
  string(REPLACE "/" "_" _root_name "${_rel}")
  set(_root ${PROJECT_BINARY_DIR}/layers/${_root_name})
  get_filename_component(_parent ${_root}/${_rel} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  file(CREATE_LINK ${ARG_FOLDER} ${_root}/${_rel} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${_root})
  set_target_properties(${target} PROPERTIES KELVANE_LAYER ${ARG_LAYER})
  set_property(GLOBAL APPEND PROPERTY KELVANE_LAYERED_TARGETS ${target})
endfunction()

# The links of every layered library against the table; every library of the
# program's folders must be layered. Runs once everything is configured.
function(_kelvane_check_layers)
  get_property(_targets GLOBAL PROPERTY KELVANE_LAYERED_TARGETS)
  set(_faults "")
  foreach(_t ${_targets})
    get_target_property(_layer ${_t} KELVANE_LAYER)
    get_target_property(_includes ${_t} INCLUDE_DIRECTORIES)
    get_target_property(_exported ${_t} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_dir IN LISTS _includes _exported)
      if(_dir STREQUAL PROJECT_SOURCE_DIR)
        string(APPEND _faults "\n  ${_t} (${_layer}) has the source tree's root as an include path")
      endif()
    endforeach()
    get_target_property(_links ${_t} LINK_LIBRARIES)
    get_target_property(_ilinks ${_t} INTERFACE_LINK_LIBRARIES)
    set(_all "")
    foreach(_l IN LISTS _links _ilinks)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      list(APPEND _all "${_l}")
    endforeach()
    list(REMOVE_DUPLICATES _all)
    foreach(_l IN LISTS _all)
      if(NOT TARGET ${_l})
        continue()
      endif()
      get_target_property(_ll ${_l} KELVANE_LAYER)
      if(_ll AND NOT _ll IN_LIST KELVANE_LAYER_USES_${_layer})
        string(APPEND _faults "\n  ${_t} (${_layer}) links ${_l} (${_ll})")
      endif()
    endforeach()
  endforeach()
  get_property(_dirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  while(_dirs)
    list(POP_FRONT _dirs _d)
    get_property(_sub DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_d})
    kelvane_layer_of_folder("${_rel}" _folder_layer)
    if(NOT _folder_layer)
      continue()
    endif()
    get_property(_built DIRECTORY ${_d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t ${_built})
      get_target_property(_type ${_t} TYPE)
      get_target_property(_layer ${_t} KELVANE_LAYER)
      if(_type STREQUAL "STATIC_LIBRARY" AND NOT _layer)
        string(APPEND _faults "\n  ${_t} in ${_rel} has no layer: call kelvane_layer(${_t})")
      endif()
    endforeach()
  endwhile()
  if(_faults)
    message(FATAL_ERROR "Layer faults (see cmake/Layers.cmake):${_faults}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _kelvane_check_layers)
