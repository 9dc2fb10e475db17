# The level as built into the data file: its checks, with the proofs that it
# has no dead end and that every gate is seen on the way to its chip.
add_test(NAME level_checks COMMAND leveltool --check 24 ${RUVO_RUN_DIR}/ruvo.dat)
# The designer's route played through the rules to a win. A player is slower
# than the route, so its fuel must keep a margin of a fifth of a refill.
add_test(NAME level_route COMMAND leveltool --route ${CMAKE_SOURCE_DIR}/data/solution.txt
    --margin 80 ${RUVO_RUN_DIR}/ruvo.dat)
# Newcomers without a map, fifty of them, play the level through the rules
# knowing only what the screen showed them: nine in ten must win.
add_test(NAME level_explorers COMMAND leveltool --explore 50 --wins 45 ${RUVO_RUN_DIR}/ruvo.dat)
# The same newcomers at a person's pace: a quarter of their steps are
# hesitations and detours, and the fuel must still carry nine in ten home.
add_test(NAME level_explorers_pace COMMAND leveltool --explore 50 --waste 25 --wins 45
    ${RUVO_RUN_DIR}/ruvo.dat)
# The map's marks of what is not yet seen: a droid standing on every cell it
# can reach leaves none, and newcomers who trust them, walking to the nearest
# and stopping once the map counts no place left, find every object, the map
# never hiding one from them on the way.
add_test(NAME level_marks COMMAND leveltool --marks ${RUVO_RUN_DIR}/ruvo.dat)
add_test(NAME level_explorers_by_map COMMAND leveltool --explore 50 --by-map --wins 50
    ${RUVO_RUN_DIR}/ruvo.dat)
add_test(NAME level_explorers_by_map_pace COMMAND leveltool --explore 50 --waste 25 --by-map
    --wins 50 ${RUVO_RUN_DIR}/ruvo.dat)

# The music through the real sound drivers on a virtual display: it moves,
# and the software synthesiser's output is not silence.
add_executable(ruvo_playback sound/playback.cpp)
target_link_libraries(ruvo_playback PRIVATE ruvocore) # for the data password
add_dependencies(ruvo_playback run_dir)
add_test(NAME music_playback COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/sound/playback_test.sh
    $<TARGET_FILE:ruvo_playback> ${RUVO_RUN_DIR})
