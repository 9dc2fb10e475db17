// levelsrc.h -- the level's text source: a legend of characters and a map,
// compiled into a maze descriptor (magic, width, height, cells).
#ifndef RUVO_LEVELSRC_H
#define RUVO_LEVELSRC_H

#include <string>
#include <vector>

// Compiles level text into descriptor bytes. Returns true, or false with a
// message naming the line at fault.
//
// The text holds a "legend" section, one "<char> <TYPE> [param]" per line,
// then a "map" section of equally long rows, one character per cell, closed
// by "end". TYPE is EMPTY, WALL, FORCEFIELD, KEY, PAD, FUEL, COMPUTER, CHIP,
// OBJECT, REFUEL, RETURN or DROID; ';' starts a comment outside the map.
bool CompileLevel(const std::string& text, std::vector<unsigned char>& descriptor,
                  std::string& error);
// Reads a file and compiles it. Returns as CompileLevel.
bool CompileLevelFile(const char* szPath, std::vector<unsigned char>& descriptor,
                      std::string& error);

#endif
