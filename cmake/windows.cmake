# The Windows build links the library statically, cross-built from its source
# by scripts/winbuild.sh, so that players need no DLL beyond Windows' own.
set(RUVO_ALLEGRO_WIN_DIR "" CACHE PATH "Where the library cross-built for Windows is installed")
find_library(RUVO_ALLEGRO_WIN_LIB NAMES alleg PATHS ${RUVO_ALLEGRO_WIN_DIR}/lib
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(RuvoAllegro INTERFACE)
target_include_directories(RuvoAllegro INTERFACE ${RUVO_ALLEGRO_WIN_DIR}/include)
target_compile_definitions(RuvoAllegro INTERFACE ALLEGRO_STATICLINK)
# What the library itself calls: DirectX and the system's own libraries.
target_link_libraries(RuvoAllegro INTERFACE ${RUVO_ALLEGRO_WIN_LIB} kernel32 user32 gdi32 comdlg32
    ole32 dinput ddraw dxguid winmm dsound)
# The C++ and thread run-times go into the game, and it opens no console.
target_link_options(RuvoAllegro INTERFACE -static -mwindows)
