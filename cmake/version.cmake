# The release number, kept here alone: the project, the boot log, the manual
# page, the software-centre entry and the package all take it from here.
# The boot log writes the minor part with two digits ("1.06"), so the code
# receives it as a plain decimal number.
set(RUVO_VERSION 1.06)
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)$" RUVO_VERSION_OK "${RUVO_VERSION}")
if(NOT RUVO_VERSION_OK)
    message(FATAL_ERROR "the release number must read MAJOR.MINOR")
endif()
set(RUVO_VERSION_MAJOR ${CMAKE_MATCH_1})
math(EXPR RUVO_VERSION_MINOR "${CMAKE_MATCH_2}")
set(RUVO_VERSION_DEFINITIONS RUVO_VERSION_MAJOR=${RUVO_VERSION_MAJOR}
    RUVO_VERSION_MINOR=${RUVO_VERSION_MINOR})
