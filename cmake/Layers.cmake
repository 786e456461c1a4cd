# Layers: which code may include which.
#
#   platform     platform/*              the outside libraries behind our own interfaces
#   core         core/*                  platform
#   db           db/                     platform, core
#   drawn        labels/common/drawn     platform, core
#   engine       labels/common/engine    platform, core, drawn
#   families     labels/common/families  platform, core, drawn, engine
#   window_base  labels/common/window    platform, core, drawn, engine, families
#   window       labels/language/*, labels/driver/*
#                                        platform, core, drawn, engine, families, window_base
#                                        (a window folder never uses another: what two
#                                        windows share belongs in the window base)
#   admin        admin/**                platform, core, db, drawn, engine, families
#   reports      reports/**              platform, core, db, drawn, engine, families
#   installer    installer/**            platform (instavo shares nothing else with kelvane)
#
# The label model (drawn, engine, families) builds without Qt Widgets: none of its
# libraries may reach Qt6::Widgets, by its own link or through a library it uses. A
# library below it that needs Widgets in its own sources only links it PRIVATE, so
# its users get the link but not the headers. Their own sources find a Qt Widgets
# header named by its module folder (<QtWidgets/QLineEdit>) too, and stop there with
# an error: the Qt include root that Core brings also holds the Widgets folder.
#
# The windows and the window base build without the database layer (platform_db)
# and nothing but the database layer reaches SQLCipher's headers: core and the
# families link the database PRIVATE, so a label window that includes
# "platform/db/Database.h" or "core/Connections.h" does not compile.
#
# A library sees only the include paths of the libraries it links. Each layered
# library exports one include root of its own, made in the build tree: a folder
# mirroring the library's source folder under its path in the tree, with a link to
# each of its files (for core: <build>/core/i/core/Values.h ->
# <source>/core/Values.h), so "core/Values.h" keeps working for those that link
# core, and fails to compile for those that do not. A library made by
# kelvane_library() compiles its sources from that mirror and its headers are found
# there by name alone, so a relative include out of the folder ("../window/X.h" in
# families/) finds nothing either. No
# library exports the source tree's root or a source folder of a layer it may not use. At
# the end of the configuration every link between layered libraries is checked
# against the table above, so a library that links past its layer (or reaches a
# Qt module its layer builds without) stops the configuration, naming the link.
#
# kelvane_library() puts each library in its layer by its folder; a library made
# by hand calls kelvane_layer(<target>) after add_library(), with LAYER <name> when
# its folder does not tell its layer and FOLDER <dir> when its headers lie elsewhere.

set(KELVANE_LAYERS platform core db drawn engine families window_base window admin reports installer)
set(KELVANE_LAYER_USES_platform platform)
set(KELVANE_LAYER_USES_core platform core)
set(KELVANE_LAYER_USES_db platform core db)
set(KELVANE_LAYER_USES_drawn platform core drawn)
set(KELVANE_LAYER_USES_engine platform core drawn engine)
set(KELVANE_LAYER_USES_families platform core drawn engine families)
set(KELVANE_LAYER_USES_window_base platform core drawn engine families window_base)
set(KELVANE_LAYER_USES_window platform core drawn engine families window_base)
set(KELVANE_LAYER_USES_admin platform core db drawn engine families admin)
set(KELVANE_LAYER_USES_reports platform core db drawn engine families reports)
set(KELVANE_LAYER_USES_installer platform installer)
# The libraries whose headers a layer builds without: Qt modules, the database
# layer, SQLCipher. A library may own one of them (kelvane_owns): the database layer
# owns SQLCipher, which it links PRIVATE, so its users do not reach it.
set(KELVANE_LAYER_WITHOUT_platform PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_core PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_db PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_drawn Qt6::Widgets PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_engine Qt6::Widgets PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_families Qt6::Widgets PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_window_base platform_db PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_window platform_db PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_admin PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_reports PkgConfig::SQLCIPHER)
set(KELVANE_LAYER_WITHOUT_installer PkgConfig::SQLCIPHER)

# kelvane_owns(<target> <library>): <target> may link <library> although its layer
# builds without it (it links it PRIVATE, so none of its users reach it).
function(kelvane_owns target library)
  set_property(TARGET ${target} APPEND PROPERTY KELVANE_OWNS ${library})
endfunction()

# The layer of a source folder (relative to the project's root), or "" for none.
function(kelvane_layer_of_folder folder out)
  set(_layer "")
  if(folder MATCHES "^platform(/|$)")
    set(_layer platform)
  elseif(folder MATCHES "^core(/|$)")
    set(_layer core)
  elseif(folder MATCHES "^db(/|$)")
    set(_layer db)
  elseif(folder MATCHES "^labels/common/drawn(/|$)")
    set(_layer drawn)
  elseif(folder MATCHES "^labels/common/engine(/|$)")
    set(_layer engine)
  elseif(folder MATCHES "^labels/common/families(/|$)")
    set(_layer families)
  elseif(folder MATCHES "^labels/common/window(/|$)")
    set(_layer window_base)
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
  if(ARG_FOLDER STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    # Beside the folder's build files: the sources compiled from the mirror are then
    # named there by a shorter path than their source (ccache with a base folder
    # passes the shorter of the two on to the compiler, which must get the mirror's).
    set(_root ${CMAKE_CURRENT_BINARY_DIR}/i)
  else()
    string(REPLACE "/" "_" _root_name "${_rel}")
    set(_root ${PROJECT_BINARY_DIR}/layers/${_root_name})
  endif()
  set(_mirror ${_root}/${_rel})
  # An older build linked the whole folder here: remove that link, never what it
  # points to, before the folder is made again file by file.
  if(IS_SYMLINK ${_mirror})
    file(REMOVE ${_mirror})
  endif()
  file(MAKE_DIRECTORY ${_mirror})
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${ARG_FOLDER} ${ARG_FOLDER}/*)
  foreach(_f ${_files})
    get_filename_component(_d ${_mirror}/${_f} DIRECTORY)
    file(MAKE_DIRECTORY ${_d})
    file(CREATE_LINK ${ARG_FOLDER}/${_f} ${_mirror}/${_f} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${_root})
  if(Qt6::Widgets IN_LIST KELVANE_LAYER_WITHOUT_${ARG_LAYER})
    _kelvane_widgets_stop(_stop)
    if(_stop)
      target_include_directories(${target} SYSTEM BEFORE PRIVATE ${_stop})
    endif()
  endif()
  set_target_properties(${target} PROPERTIES KELVANE_LAYER ${ARG_LAYER} KELVANE_MIRROR ${_mirror})
  set_property(GLOBAL APPEND PROPERTY KELVANE_LAYERED_TARGETS ${target})
endfunction()

# kelvane_sources(<target> <file>...): adds sources of the target's folder, compiled
# from its mirror, so that an include beside the file stays inside the folder.
function(kelvane_sources target)
  get_target_property(_mirror ${target} KELVANE_MIRROR)
  get_target_property(_folder ${target} SOURCE_DIR)
  foreach(_f ${ARGN})
    file(RELATIVE_PATH _r ${_folder} ${_f})
    target_sources(${target} PRIVATE ${_mirror}/${_r})
  endforeach()
endfunction()

# A folder of stand-ins for the Qt Widgets headers, one per header and each an
# error, searched before Qt's own include root: <QtWidgets/...> stops there. Made
# once; "" when Qt Widgets is not found.
function(_kelvane_widgets_stop out)
  get_property(_stop GLOBAL PROPERTY KELVANE_WIDGETS_STOP)
  if(NOT _stop AND TARGET Qt6::Widgets)
    get_target_property(_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_d IN LISTS _dirs)
      if(_d MATCHES "/QtWidgets$" AND IS_DIRECTORY ${_d})
        set(_stop ${PROJECT_BINARY_DIR}/layers/_without_widgets)
        file(CONFIGURE OUTPUT ${_stop}/widgets.h CONTENT
          "#error \"The label model builds without Qt Widgets\"\n")
        file(GLOB _headers RELATIVE ${_d} ${_d}/*)
        file(MAKE_DIRECTORY ${_stop}/QtWidgets)
        foreach(_h ${_headers})
          if(NOT IS_DIRECTORY ${_d}/${_h})
            file(CREATE_LINK ${_stop}/widgets.h ${_stop}/QtWidgets/${_h} SYMBOLIC)
          endif()
        endforeach()
        set_property(GLOBAL PROPERTY KELVANE_WIDGETS_STOP ${_stop})
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${_stop}" PARENT_SCOPE)
endfunction()

# The first of `modules` whose headers `target` gets: through its own links or the
# usage of the libraries it links (a LINK_ONLY link passes on no headers). Sets
# <out> to "<module>" or "<module> through <link>", or "" when it reaches none.
function(_kelvane_reached_module target modules out)
  set(${out} "" PARENT_SCOPE)
  set(_queue "")
  get_target_property(_links ${target} LINK_LIBRARIES)
  get_target_property(_ilinks ${target} INTERFACE_LINK_LIBRARIES)
  foreach(_l IN LISTS _links _ilinks)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
    if(TARGET "${_l}")
      list(APPEND _queue "${_l}|${_l}")
    endif()
  endforeach()
  set(_seen "")
  while(_queue)
    list(POP_FRONT _queue _item)
    string(REPLACE "|" ";" _item "${_item}")
    list(GET _item 0 _dep)
    list(GET _item 1 _via)
    get_target_property(_alias ${_dep} ALIASED_TARGET)
    if(_alias)
      if(_via STREQUAL _dep)
        set(_via ${_alias})
      endif()
      set(_dep ${_alias})
    endif()
    if(_dep IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_dep})
    if(_dep IN_LIST modules)
      if(_via STREQUAL _dep)
        set(${out} "${_dep}" PARENT_SCOPE)
      else()
        set(${out} "${_dep} through ${_via}" PARENT_SCOPE)
      endif()
      return()
    endif()
    get_target_property(_next ${_dep} INTERFACE_LINK_LIBRARIES)
    foreach(_n IN LISTS _next)
      if(NOT _n MATCHES "^\\$<" AND TARGET "${_n}")
        list(APPEND _queue "${_n}|${_via}")
      endif()
    endforeach()
  endwhile()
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
        continue()
      endif()
      string(FIND "${_dir}" "${PROJECT_SOURCE_DIR}/" _at)
      if(_at EQUAL 0)
        file(RELATIVE_PATH _dir_rel ${PROJECT_SOURCE_DIR} ${_dir})
        kelvane_layer_of_folder("${_dir_rel}" _dir_layer)
        if(_dir_layer AND NOT _dir_layer IN_LIST KELVANE_LAYER_USES_${_layer})
          string(APPEND _faults "\n  ${_t} (${_layer}) has ${_dir_rel} (${_dir_layer}) as an include path")
        endif()
      endif()
    endforeach()
    set(_without ${KELVANE_LAYER_WITHOUT_${_layer}})
    get_target_property(_owns ${_t} KELVANE_OWNS)
    if(_owns)
      list(REMOVE_ITEM _without ${_owns})
    endif()
    if(_without)
      _kelvane_reached_module(${_t} "${_without}" _reached)
      if(_reached)
        string(APPEND _faults "\n  ${_t} (${_layer}) reaches ${_reached}")
      endif()
    endif()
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
