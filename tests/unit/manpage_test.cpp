// manpage_test.cpp -- the manual page documents every switch the game accepts
// and every result code with the text the game prints for it.
#include "common.h"
#include "pad.h"
#include "shell.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#define LAST_RESULT_CODE ERR_LOAD

static std::string ReadManPage()
{
    const char* szSource = getenv("RUVO_SOURCE_DIR");
    std::ifstream file(std::string(szSource ? szSource : ".") + "/dist/ruvo.6");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The paragraph body under a ".B tag" entry of the page, or "" when absent.
static std::string EntryAfter(const std::string& szPage, const std::string& szTag)
{
    std::string szHead = ".TP\n.B " + szTag + "\n";
    size_t nAt = szPage.find(szHead);
    if (nAt == std::string::npos)
        return "";
    size_t nStart = nAt + szHead.size();
    return szPage.substr(nStart, szPage.find('\n', nStart) - nStart);
}

TEST(ManPage, ListsEveryResultCodeWithItsText)
{
    std::string szPage = ReadManPage();
    ASSERT_FALSE(szPage.empty());
    for (int nCode = ERR_INIT; nCode <= LAST_RESULT_CODE; nCode++)
    {
        std::string szEntry = EntryAfter(szPage, std::to_string(nCode));
        EXPECT_EQ(szEntry.rfind(ErrorText(nCode), 0), 0u)
            << "code " << nCode << " reads \"" << szEntry << "\"";
    }
}

struct SwitchCase
{
    const char* szSwitch;
    int* pFlag;
    int nOff, nOn; // the flag without the switch, and with it
};

TEST(ManPage, ListsEverySwitchTheGameAccepts)
{
    std::string szPage = ReadManPage();
    const SwitchCase cases[] = {{"-NOSOUND", &g_bSound, -1, 0},
                                {"-NOROTATE", &g_bRotate, -1, 0},
                                {"-NOVSYNC", &g_bVsync, -1, 0},
                                {"-WINDOW", &g_bWindow, 0, -1},
                                {"-NOJOYSTICK", &g_bPadOff, 0, -1}};
    for (const SwitchCase& c : cases)
    {
        *c.pFlag = c.nOff;
        char* argv[] = {(char*)"ruvo", (char*)c.szSwitch};
        CmdLine(2, argv);
        EXPECT_EQ(*c.pFlag, c.nOn) << c.szSwitch;
        *c.pFlag = c.nOff;
        std::string szTag = std::string("\\") + c.szSwitch;
        EXPECT_FALSE(EntryAfter(szPage, szTag).empty()) << c.szSwitch << " not documented";
    }
}
