# The level as built into the data file: its checks.
add_test(NAME level_checks COMMAND leveltool --check 24 ${RUVO_RUN_DIR}/ruvo.dat)
