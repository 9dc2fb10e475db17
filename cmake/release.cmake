# What the releases in a folder of their own share (the Windows zip, the
# portable Linux archive): the native build's data file, music and instrument
# set copied beside the game, where the release is left, and the parts of
# the players' README that read the same on every platform.
set(RUVO_NATIVE_RUN_DIR "" CACHE PATH "The native build's run directory, holding ruvo.dat, music.mid and patches.dat")
set(RUVO_RELEASE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the release is left")
set(RUVO_SHARED_FILES ruvo.dat music.mid patches.dat)
foreach(name ${RUVO_SHARED_FILES})
    if(NOT EXISTS ${RUVO_NATIVE_RUN_DIR}/${name})
        message(FATAL_ERROR "${name} is missing from RUVO_NATIVE_RUN_DIR: build the game natively first")
    endif()
    configure_file(${RUVO_NATIVE_RUN_DIR}/${name} ${RUVO_RUN_DIR}/${name} COPYONLY)
endforeach()

foreach(part intro keys pad)
    string(TOUPPER ${part} name)
    file(READ ${CMAKE_SOURCE_DIR}/dist/readme/${part}.txt RUVO_README_${name})
    string(STRIP "${RUVO_README_${name}}" RUVO_README_${name})
endforeach()
