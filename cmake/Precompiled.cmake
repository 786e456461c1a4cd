# Precompiled headers: Qt's headers are most of what each of our sources parses, so
# they are compiled once per flavour and every library and test program reuses one
# (REUSE_FROM). The flavour follows the Qt modules a target reaches, so a target
# gets no header its links do not give it: the label model (which builds without
# Qt Widgets) gets Core and Gui only.
#
#   kelvane_pch_core     Qt Core and the standard library
#   kelvane_pch_gui      + Qt Gui
#   kelvane_pch_widgets  + Qt Widgets
#   kelvane_pch_test     + what the test programs use most
#
# A precompiled header g++ cannot use (other options) it leaves aside and parses the
# headers as they are: the build stays correct, only slower. clang refuses such a
# header instead, so its builds (the fuzz build) compile without.
option(KELVANE_PCH "Precompile Qt's headers once for all libraries and tests (g++)" ON)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(KELVANE_PCH OFF)
endif()
# ccache caches a compile that uses a precompiled header only with this sloppiness.
if(KELVANE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(_kelvane_pch_core
  <memory> <functional> <optional> <vector> <map> <algorithm> <utility>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
  <QtCore/QVariant> <QtCore/QByteArray> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QDir>
  <QtCore/QDateTime> <QtCore/QRegularExpression> <QtCore/QObject> <QtCore/QPointer>
  <QtCore/QScopeGuard> <QtCore/QTimer> <QtCore/QCoreApplication> <QtCore/QTextStream>
  <QtCore/QSet> <QtCore/QElapsedTimer>)
set(_kelvane_pch_gui ${_kelvane_pch_core}
  <QtGui/QImage> <QtGui/QPainter> <QtGui/QFont> <QtGui/QColor> <QtGui/QGuiApplication>
  <QtGui/QKeyEvent> <QtGui/QCloseEvent> <QtGui/QScreen>)
set(_kelvane_pch_widgets ${_kelvane_pch_gui}
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtWidgets/QLabel> <QtWidgets/QGroupBox> <QtWidgets/QCheckBox>
  <QtWidgets/QRadioButton> <QtWidgets/QComboBox> <QtWidgets/QTableView>
  <QtWidgets/QHeaderView> <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout>
  <QtWidgets/QMessageBox> <QtWidgets/QMainWindow>)
# Not Qt Test's own headers: they read QT_TESTCASE_BUILDDIR, which each test folder
# defines as its own, so a header precompiled with them serves one folder only.
set(_kelvane_pch_test ${_kelvane_pch_widgets} <QtCore/QTemporaryDir> <QtCore/QProcess>)

set(_kelvane_pch_links_core Qt6::Core)
set(_kelvane_pch_links_gui Qt6::Gui)
set(_kelvane_pch_links_widgets Qt6::Widgets)
set(_kelvane_pch_links_test Qt6::Widgets)

# The donor of one flavour: a library of one empty source that compiles the header.
function(_kelvane_pch_donor flavour)
  set(_t kelvane_pch_${flavour})
  set(_src ${PROJECT_BINARY_DIR}/pch/${flavour}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT "// The precompiled header's own source.\n")
  add_library(${_t} STATIC ${_src})
  target_link_libraries(${_t} PUBLIC ${_kelvane_pch_links_${flavour}})
  set_target_properties(${_t} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${_t} PRIVATE ${_kelvane_pch_${flavour}})
  kelvane_warnings(${_t})
endfunction()

if(KELVANE_PCH)
  foreach(_f core gui widgets test)
    _kelvane_pch_donor(${_f})
  endforeach()
endif()

# kelvane_pch(<target> <flavour>): <target>'s C++ sources reuse that flavour's header.
function(kelvane_pch target flavour)
  if(NOT KELVANE_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM kelvane_pch_${flavour})
endfunction()

# The flavour of a library by the Qt modules it reaches (its own links, PRIVATE
# ones too, and what those pass on).
function(kelvane_pch_by_links target)
  _kelvane_reached_module(${target} "Qt6::Widgets" _w)
  _kelvane_reached_module(${target} "Qt6::Gui;Qt6::Widgets" _g)
  if(_w)
    kelvane_pch(${target} widgets)
  elseif(_g)
    kelvane_pch(${target} gui)
  else()
    kelvane_pch(${target} core)
  endif()
endfunction()

# Every layered library gets its flavour once all links are made.
function(_kelvane_pch_layered)
  get_property(_targets GLOBAL PROPERTY KELVANE_LAYERED_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      kelvane_pch_by_links(${_t})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _kelvane_pch_layered)
