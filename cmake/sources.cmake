# The game library's sources for the platform being built, with the one file
# of that platform's file calls, and the name the boot log gives the platform.
get_filename_component(RUVO_SRC_DIR ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
file(GLOB RUVO_CORE_SOURCES CONFIGURE_DEPENDS ${RUVO_SRC_DIR}/*.cpp)
list(REMOVE_ITEM RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/main.cpp)
list(FILTER RUVO_CORE_SOURCES EXCLUDE REGEX "/fileio_[a-z]+\\.cpp$")
if(WIN32)
    list(APPEND RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/fileio_win.cpp)
    set(RUVO_PLATFORM Windows/DirectX)
else()
    list(APPEND RUVO_CORE_SOURCES ${RUVO_SRC_DIR}/fileio_posix.cpp)
    set(RUVO_PLATFORM ${CMAKE_SYSTEM_NAME}/X11)
endif()
set(RUVO_PLATFORM_DEFINITIONS RUVO_PLATFORM="${RUVO_PLATFORM}")
