# The game library's sources for the platform being built: every module but
# the entry point, with that platform's one file of file calls, its one
# display and its pad (and in the browser the library's drivers), what the
# display links with (RUVO_DISPLAY_LIBS), and the name the boot log gives the
# platform. The browser's touch screen and the page's check of a chosen save
# slot go into the game itself.
get_filename_component(RUVO_SRC_DIR ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
file(GLOB RUVO_CORE_SOURCES CONFIGURE_DEPENDS ${RUVO_SRC_DIR}/*.cpp)
list(REMOVE_ITEM RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/main.cpp)
list(FILTER RUVO_CORE_SOURCES EXCLUDE REGEX "/(fileio|display|pad|touch|save|drivers)_[a-z0-9]+\\.cpp$")
if(WIN32)
    list(APPEND RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/fileio_win.cpp ${RUVO_SRC_DIR}/display_win.cpp
        ${RUVO_SRC_DIR}/pad_win.cpp)
    set(RUVO_DISPLAY_LIBS "")
    set(RUVO_PLATFORM Windows/DirectX)
elseif(EMSCRIPTEN)
    list(APPEND RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/fileio_web.cpp ${RUVO_SRC_DIR}/display_web.cpp
        ${RUVO_SRC_DIR}/pad_web.cpp ${RUVO_SRC_DIR}/drivers_web.cpp)
    set(RUVO_DISPLAY_LIBS "")
    set(RUVO_PLATFORM "Web browser/WebAssembly")
else()
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xrandr)
    list(APPEND RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/fileio_posix.cpp ${RUVO_SRC_DIR}/display_x11.cpp
        ${RUVO_SRC_DIR}/pad_linux.cpp)
    set(RUVO_DISPLAY_LIBS PkgConfig::X11)
    set(RUVO_PLATFORM ${CMAKE_SYSTEM_NAME}/X11)
endif()
set(RUVO_PLATFORM_DEFINITIONS RUVO_PLATFORM="${RUVO_PLATFORM}")
