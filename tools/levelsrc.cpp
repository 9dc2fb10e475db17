// levelsrc.cpp -- compiles the level's text map into a maze descriptor.
#include "levelsrc.h"

#include "maze.h"
#include "state.h"

#include <fstream>
#include <map>
#include <sstream>

// Turns level text into descriptor bytes in two passes. The first reads line by line, gathering
// the legend's characters into a lookup and the map's rows as plain strings. The second writes a
// header and then looks up each map character, so the legend must be complete only when the text
// ends. Reading a file just loads it whole and hands it to the same compiler.
struct TypeName
{
    const char* szName;
    int nType;
};

static const TypeName s_Types[] = {
    {"EMPTY", CELL_EMPTY},       {"WALL", CELL_WALL},        {"FORCEFIELD", CELL_FORCEFIELD},
    {"KEY", CELL_TELEPORT_KEY},  {"PAD", CELL_TELEPORT_PAD}, {"FUEL", CELL_FUEL},
    {"COMPUTER", CELL_COMPUTER}, {"CHIP", CELL_CHIP},        {"OBJECT", CELL_OBJECT},
    {"REFUEL", CELL_REFUEL},     {"RETURN", CELL_RETURN},    {"DROID", CELL_DROID},
};

static void PutWord(std::vector<unsigned char>& out, int nValue)
{
    // Writes the low byte first: 300 becomes 2C 01 00 00 in hex, whatever the machine's byte
    // order.
    for (int i = 0; i < 4; i++)
        out.push_back((unsigned)nValue >> (8 * i) & 0xFF);
}

static bool Fail(std::string& error, int nLine, const std::string& what)
{
    error = "line " + std::to_string(nLine) + ": " + what;
    return false;
}

static bool ParseLegend(const std::string& line, std::map<char, MazeCell>& legend)
{
    std::istringstream in(line);
    std::string symbol, type;
    int nParam = 0;
    // Extraction skips white space, so a space can never stand for a cell.
    if (!(in >> symbol >> type) || symbol.size() != 1)
        return false;
    // The parameter is optional; a missing or unreadable one counts as 0.
    if (!(in >> nParam))
        nParam = 0;
    for (const TypeName& t : s_Types)
        if (type == t.szName)
        {
            // A symbol defined twice keeps its last meaning.
            legend[symbol[0]] = MazeCell{t.nType, nParam};
            return true;
        }
    return false;
}

bool CompileLevel(const std::string& text, std::vector<unsigned char>& descriptor,
                  std::string& error)
{
    enum
    {
        NONE,
        LEGEND,
        MAP,
        DONE
    } section = NONE;
    std::map<char, MazeCell> legend;
    std::vector<std::string> rows;
    std::istringstream in(text);
    std::string line;
    int nLine = 0;
    while (std::getline(in, line))
    {
        nLine++;
        // Map lines are taken before blank lines and comments are skipped, since ';' may be a cell
        // there. Only a line that is exactly "end" closes the map.
        if (section == MAP)
        {
            if (line == "end")
                section = DONE;
            else if (!rows.empty() && line.size() != rows[0].size())
                return Fail(error, nLine, "map rows differ in length");
            else
                rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        if (line == "legend")
            section = LEGEND;
        else if (line == "map")
            section = MAP;
        else if (section != LEGEND || !ParseLegend(line, legend))
            return Fail(error, nLine, "cannot read \"" + line + "\"");
    }
    // Also guarantees a first row, whose length gives the width below.
    if (section != DONE || rows.empty())
        return Fail(error, nLine, "no map closed by \"end\"");

    // Three header words, then two words per cell, row by row: a 10 by 5 map takes 12 + 50 * 8 =
    // 412 bytes.
    descriptor.clear();
    PutWord(descriptor, MAZE_MAGIC);
    PutWord(descriptor, (int)rows[0].size());
    PutWord(descriptor, (int)rows.size());
    for (size_t r = 0; r < rows.size(); r++)
        for (char ch : rows[r])
        {
            auto it = legend.find(ch);
            if (it == legend.end())
                return Fail(error, 0, std::string("map character '") + ch + "' not in legend");
            PutWord(descriptor, it->second.nType);
            PutWord(descriptor, it->second.nParam);
        }
    return true;
}

bool CompileLevelFile(const char* szPath, std::vector<unsigned char>& descriptor,
                      std::string& error)
{
    std::ifstream file(szPath);
    if (!file)
    {
        error = std::string("cannot open ") + szPath;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return CompileLevel(text.str(), descriptor, error);
}
