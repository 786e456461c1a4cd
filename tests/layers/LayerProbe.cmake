# A small project of stand-in libraries, one per layer of the label code, that the
# layer check of cmake/Layers.cmake judges at the end of its configuration. PROBE
# names the case: "sound" builds the layers as the program does, the others add one
# link the check must refuse. Nothing is compiled: configuring is the whole test.
add_library(Qt6::Core INTERFACE IMPORTED)
add_library(Qt6::Widgets INTERFACE IMPORTED)
set_target_properties(Qt6::Widgets PROPERTIES INTERFACE_LINK_LIBRARIES Qt6::Core)
add_library(Qt6::PrintSupport INTERFACE IMPORTED)
set_target_properties(Qt6::PrintSupport PROPERTIES INTERFACE_LINK_LIBRARIES "Qt6::Core;Qt6::Widgets")
add_library(PkgConfig::SQLCIPHER INTERFACE IMPORTED)

function(probe_library name folder)
  add_library(${name} STATIC)
  kelvane_layer(${name} FOLDER ${PROJECT_SOURCE_DIR}/${folder})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# As the program links them: core's own sources use Widgets and the database, its
# users get neither; the database layer keeps SQLCipher to itself.
probe_library(platform_db platform/db Qt6::Core)
target_link_libraries(platform_db PRIVATE PkgConfig::SQLCIPHER)
kelvane_owns(platform_db PkgConfig::SQLCIPHER)
probe_library(probe_core core Qt6::Core)
target_link_libraries(probe_core PRIVATE Qt6::Widgets platform_db)
probe_library(probe_drawn labels/common/drawn probe_core)
probe_library(probe_engine labels/common/engine probe_drawn probe_core)
probe_library(probe_families labels/common/families probe_engine)
target_link_libraries(probe_families PRIVATE platform_db)
probe_library(probe_window_base labels/common/window probe_families Qt6::Widgets)
probe_library(probe_window labels/language/frmProbe probe_window_base)
probe_library(probe_other_window labels/driver/frmProbeocx probe_window_base)

if(PROBE STREQUAL "engine_links_widgets")
  target_link_libraries(probe_engine PRIVATE Qt6::Widgets)
elseif(PROBE STREQUAL "widgets_through_core")
  target_link_libraries(probe_core PUBLIC Qt6::Widgets)
elseif(PROBE STREQUAL "drawn_links_printsupport")
  target_link_libraries(probe_drawn PUBLIC Qt6::PrintSupport)
elseif(PROBE STREQUAL "families_links_window_base")
  target_link_libraries(probe_families PUBLIC probe_window_base)
elseif(PROBE STREQUAL "engine_links_families")
  target_link_libraries(probe_engine PUBLIC probe_families)
elseif(PROBE STREQUAL "families_includes_window_folder")
  target_include_directories(probe_families PRIVATE ${PROJECT_SOURCE_DIR}/labels/common/window)
elseif(PROBE STREQUAL "window_links_window")
  target_link_libraries(probe_window PUBLIC probe_other_window)
elseif(PROBE STREQUAL "window_base_links_database")
  target_link_libraries(probe_window_base PUBLIC platform_db)
elseif(PROBE STREQUAL "window_reaches_database_through_core")
  target_link_libraries(probe_core PUBLIC platform_db)
elseif(PROBE STREQUAL "database_passes_on_sqlcipher")
  target_link_libraries(platform_db PUBLIC PkgConfig::SQLCIPHER)
elseif(NOT PROBE STREQUAL "sound")
  message(FATAL_ERROR "no probe case '${PROBE}'")
endif()

# Runs after the layer check: a configuration that got here passed it.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL message FATAL_ERROR "layer probe: the check passed")
