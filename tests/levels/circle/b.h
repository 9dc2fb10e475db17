// b.h -- a module of the fixture, with a platform file.
