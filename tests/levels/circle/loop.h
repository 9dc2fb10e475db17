// loop.h -- the fixture's main loop, which nothing below it may include.
