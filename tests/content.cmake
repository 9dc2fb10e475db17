# The level as built into the data file: its checks.
add_test(NAME level_checks COMMAND leveltool --check 24 ${RUVO_RUN_DIR}/ruvo.dat)
# The designer's route played through the rules to a win, fuel never out.
add_test(NAME level_route
    COMMAND leveltool --route ${CMAKE_SOURCE_DIR}/data/solution.txt ${RUVO_RUN_DIR}/ruvo.dat)
