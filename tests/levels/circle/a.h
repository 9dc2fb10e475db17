// a.h -- a module of the fixture.
