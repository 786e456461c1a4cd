# The TEC printer stand-in of the tests: command-stream checker, label renderer and
# the tec-render tool that shows a captured stream or spool file as a PNG.
set(_tec ${CMAKE_CURRENT_LIST_DIR})
add_library(tec_support STATIC ${_tec}/TecStream.cpp ${_tec}/TecStream.h ${_tec}/TecRender.cpp ${_tec}/TecRender.h)
target_include_directories(tec_support PUBLIC ${_tec} ${PROJECT_SOURCE_DIR})
target_link_libraries(tec_support PUBLIC platform_barcode Qt6::Gui)
kelvane_warnings(tec_support)

add_executable(tec-render ${_tec}/tec-render.cpp)
target_link_libraries(tec-render PRIVATE tec_support)
kelvane_warnings(tec-render)
