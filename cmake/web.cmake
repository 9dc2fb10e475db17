# The browser build links the library's core, built statically for
# WebAssembly from its source by scripts/webbuild.sh; its drivers are the
# game's own (src/drivers_web.cpp), which use the library's internal header.
set(RUVO_ALLEGRO_WEB_DIR "" CACHE PATH "Where scripts/webbuild.sh built the library for WebAssembly")
if(NOT EXISTS ${RUVO_ALLEGRO_WEB_DIR}/install/lib/liballeg.a)
    message(FATAL_ERROR "no library in ${RUVO_ALLEGRO_WEB_DIR}: run scripts/webbuild.sh")
endif()
add_library(RuvoAllegro INTERFACE)
target_include_directories(RuvoAllegro INTERFACE ${RUVO_ALLEGRO_WEB_DIR}/install/include)
target_link_libraries(RuvoAllegro INTERFACE ${RUVO_ALLEGRO_WEB_DIR}/install/lib/liballeg.a)
