# core.cmake -- the game's sources for its library, shared by the game's build
# and the fuzzers' build: every module but the entry point, and the display
# written for the platform being built for.
# ruvo_core_sources(VAR SOURCE_DIR): the list in VAR; RUVO_DISPLAY_LIBS names
# what that display links with beyond the library.
function(ruvo_core_sources var source_dir)
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/src/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/src/(main|display_[a-z0-9]+)\\.cpp$")
    if(WIN32)
        list(APPEND sources ${source_dir}/src/display_win.cpp)
        set(RUVO_DISPLAY_LIBS "" PARENT_SCOPE)
    else()
        pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
        list(APPEND sources ${source_dir}/src/display_x11.cpp)
        set(RUVO_DISPLAY_LIBS PkgConfig::X11 PARENT_SCOPE)
    endif()
    set(${var} ${sources} PARENT_SCOPE)
endfunction()
