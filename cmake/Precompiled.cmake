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
# Qt Test's headers, parsed, cost a test source some 2.6 s of processor time here,
# half of a small test's compile; precompiled, each source still instantiates their
# templates (about 1 s) but parses nothing. The whole module header (<QtTest>, which
# a few tests include) is left out: it would cost every other test more to load than
# it saves those few. The headers read the test folder definitions, which the top
# CMakeLists.txt therefore leaves out of Qt Test's link; they take Qt Network's
# helpers where that module is linked, as every test program links it (through
# core), so the header is made with it too.
set(_kelvane_pch_test ${_kelvane_pch_widgets} <QtCore/QTemporaryDir> <QtCore/QProcess>
   <QtTest/QTest>)

set(_kelvane_pch_links_core Qt6::Core)
set(_kelvane_pch_links_gui Qt6::Gui)
set(_kelvane_pch_links_widgets Qt6::Widgets)
find_package(Qt6 REQUIRED COMPONENTS Network)
set(_kelvane_pch_links_test Qt6::Widgets Qt6::Test Qt6::Network Qt6::SerialPort)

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

# The test folder's own libraries and programs with Qt (the test kit, the helper
# processes the tests start, the tools) that name no header of their own get the
# flavour their links give them once all links are made: the test header where they reach Qt Test,
# Widgets and Network (whose definitions it was made with), else by their Qt modules.
function(_kelvane_pch_programs dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    get_target_property(_own ${_t} PRECOMPILE_HEADERS)
    get_target_property(_reuse ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT _type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" OR _own OR _reuse)
      continue()
    endif()
    # A program without Qt (a stand-in of a few lines) would only load the header.
    _kelvane_reached_module(${_t} "Qt6::Core" _qt)
    if(NOT _qt)
      continue()
    endif()
    set(_all_test ON)
    foreach(_m Qt6::Test Qt6::Widgets Qt6::Network)
      _kelvane_reached_module(${_t} "${_m}" _r)
      if(NOT _r)
        set(_all_test OFF)
      endif()
    endforeach()
    if(_all_test)
      kelvane_pch(${_t} test)
    else()
      kelvane_pch_by_links(${_t})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d ${_subdirs})
    _kelvane_pch_programs(${_d})
  endforeach()
endfunction()
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/CMakeLists.txt)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _kelvane_pch_programs ${PROJECT_SOURCE_DIR}/tests)
endif()
