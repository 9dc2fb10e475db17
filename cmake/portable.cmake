# The portable Linux build links the library statically, built from its
# source by scripts/portable.sh, and the C++ runtime and libgcc with it, so
# that players need nothing beyond the C library, X11 and ALSA.
find_package(PkgConfig REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${RUVO_ALLEGRO_STATIC_DIR}/lib/pkgconfig)
pkg_check_modules(ALLEGRO REQUIRED allegro)
if(NOT ALLEGRO_PREFIX STREQUAL RUVO_ALLEGRO_STATIC_DIR)
    message(FATAL_ERROR "no library in ${RUVO_ALLEGRO_STATIC_DIR}: run scripts/portable.sh")
endif()
add_library(RuvoAllegro INTERFACE)
target_include_directories(RuvoAllegro INTERFACE ${ALLEGRO_STATIC_INCLUDE_DIRS})
target_link_libraries(RuvoAllegro INTERFACE ${ALLEGRO_STATIC_LDFLAGS})
# The session-management libraries the library lists are never called; and
# the C++ runtime's unused parts go, among them std::random_device, which
# calls a C library function newer than the players' (arc4random, 2.36).
target_link_options(RuvoAllegro INTERFACE -static-libstdc++ -static-libgcc LINKER:--as-needed
    LINKER:--gc-sections)
