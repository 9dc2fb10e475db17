// datacheck_test.cpp -- the data file is read through before the library
// loads it: the game's own file passes, and cut files and objects the
// library's loader would overrun are refused.
#include "datacheck.h"
#include "headless.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace
{

const int CUTS = 48; // cut points spread over the game's data file
const int END = 0xF81F;
const int WIDEST = 65535;   // a sprite's width is one word
const int WIDEST_ROWS = 64; // as many rows of the widest sprite as the check lets through
const long NO_SIZE = -1;    // an object other than an RLE sprite declares none
const long NO_PROPERTY = 0;
const long PACKED = -2; // the chunk compressed on its own
const char PROPERTY_TEXT[] = "LEVEL";
const long DAT_INFO = DAT_ID('i', 'n', 'f', 'o'); // the settings the library's tools append

typedef std::vector<int> Words;

struct ObjectCase
{
    const char* szName;
    long nType;
    Words big;    // header words, big-endian
    long nSize;   // declared size of an RLE sprite, or NO_SIZE
    Words little; // body words, little-endian
    long nStored; // chunk length as stored, -1 for the body's own length, or PACKED
    bool bAccepted;
};

void PrintTo(const ObjectCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

// A data file of one object under the game's password, with a property of
// the given type in front of it unless that is NO_PROPERTY.
std::string WriteOneObject(const ObjectCase& c, long nPropertyType = NO_PROPERTY)
{
    std::string szPath = MakeTempDir() + "/one.dat";
    long nBytes = 2 * (c.big.size() + c.little.size()) + (c.nSize != NO_SIZE ? 4 : 0);
    packfile_password(RUVO_DATA_PASSWORD);
    PACKFILE* f = pack_fopen(szPath.c_str(), F_WRITE_PACKED);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(1, f);
    if (nPropertyType != NO_PROPERTY)
    {
        pack_mputl(DAT_PROPERTY, f);
        pack_mputl(nPropertyType, f);
        pack_mputl(sizeof PROPERTY_TEXT - 1, f);
        pack_fwrite(PROPERTY_TEXT, sizeof PROPERTY_TEXT - 1, f);
    }
    pack_mputl(c.nType, f);
    PACKFILE* pBody = f;
    if (c.nStored == PACKED)
        pBody = pack_fopen_chunk(f, TRUE);
    else
    {
        pack_mputl(c.nStored >= 0 ? c.nStored : nBytes, f);
        pack_mputl(nBytes, f);
    }
    for (int w : c.big)
        pack_mputw(w, pBody);
    if (c.nSize != NO_SIZE)
        pack_mputl(c.nSize, pBody);
    for (int w : c.little)
        pack_iputw(w, pBody);
    if (c.nStored == PACKED)
        f = pack_fclose_chunk(pBody);
    pack_fclose(f);
    return szPath;
}

class OneObjectFile : public testing::TestWithParam<ObjectCase>
{
  protected:
    void TearDown() override
    {
        packfile_password(NULL);
    }
};

TEST_P(OneObjectFile, IsAcceptedOnlyWhenTheLoaderStaysInBounds)
{
    const ObjectCase& c = GetParam();
    std::string szPath = WriteOneObject(c);
    EXPECT_EQ(c.bAccepted, CheckDataFile(szPath.c_str()) == 1);
    if (!c.bAccepted)
        return;
    DATAFILE* pData = load_datafile(szPath.c_str()); // what passes, the library loads
    EXPECT_NE(nullptr, pData);
    unload_datafile(pData);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, OneObjectFile,
    testing::Values(
        ObjectCase{"RawData", DAT_DATA, {1, 2, 3}, -1, {}, -1, true},
        // Two rows: a run of two pixels; a skip of three. Six words in all.
        ObjectCase{"RleRowsFitTheirSize",
                   DAT_RLE_SPRITE,
                   {16, 3, 2},
                   12,
                   {2, 7, 7, END, -3, END},
                   -1,
                   true},
        ObjectCase{"RleRowsOverrunTheirSize",
                   DAT_RLE_SPRITE,
                   {16, 3, 2},
                   10,
                   {2, 7, 7, END, -3, END},
                   -1,
                   false},
        ObjectCase{"RleSizeBeyondTheChunk",
                   DAT_RLE_SPRITE,
                   {16, 3, 2},
                   14,
                   {2, 7, 7, END, -3, END},
                   -1,
                   false},
        ObjectCase{"RleSizeNegative",
                   DAT_RLE_SPRITE,
                   {16, 3, 2},
                   INT_MIN,
                   {2, 7, 7, END, -3, END},
                   -1,
                   false},
        ObjectCase{
            "RleRowWithoutItsEnd", DAT_RLE_SPRITE, {16, 3, 2}, 10, {2, 7, 7, END, -3}, -1, false},
        ObjectCase{"RleRunPastTheChunk", DAT_RLE_SPRITE, {16, 3, 1}, 4, {5, 7}, -1, false},
        ObjectCase{"RleOfEightBits", DAT_RLE_SPRITE, {8, 1, 1}, 2, {END}, -1, false},
        // Drawing a row wider than the sprite writes past the picture's row.
        ObjectCase{"RleRowAsWideAsTheSprite",
                   DAT_RLE_SPRITE,
                   {16, 3, 1},
                   10,
                   {-1, 2, 7, 7, END},
                   -1,
                   true},
        ObjectCase{"RleRunWiderThanTheSprite",
                   DAT_RLE_SPRITE,
                   {16, 2, 1},
                   10,
                   {3, 7, 7, 7, END},
                   -1,
                   false},
        ObjectCase{"RleSkipAndRunWiderThanTheSprite",
                   DAT_RLE_SPRITE,
                   {16, 2, 1},
                   10,
                   {-1, 2, 7, 7, END},
                   -1,
                   false},
        // Fifteen bits are converted on loading, through bitmaps of the sprite's size.
        ObjectCase{
            "RleOfFifteenBits", DAT_RLE_SPRITE, {15, 3, 2}, 12, {2, 7, 7, END, -3, END}, -1, true},
        ObjectCase{"RleWidestThatFits",
                   DAT_RLE_SPRITE,
                   {15, WIDEST, WIDEST_ROWS},
                   2 * WIDEST_ROWS,
                   Words(WIDEST_ROWS, END),
                   -1,
                   true},
        ObjectCase{"RleLargerThanAnyPicture",
                   DAT_RLE_SPRITE,
                   {15, WIDEST, WIDEST_ROWS + 1},
                   2 * (WIDEST_ROWS + 1),
                   Words(WIDEST_ROWS + 1, END),
                   -1,
                   false},
        ObjectCase{"WholeBitmap", DAT_BITMAP, {16, 2, 2}, -1, {1, 2, 3, 4}, -1, true},
        ObjectCase{"BitmapShortOfPixels", DAT_BITMAP, {16, 2, 2}, -1, {1, 2, 3}, -1, false},
        ObjectCase{"BitmapOfEightBits", DAT_BITMAP, {8, 2, 1}, -1, {0}, -1, false},
        ObjectCase{"FontObject", DAT_FONT, {1, 2, 3}, -1, {}, -1, false},
        ObjectCase{"ObjectOfTheEndType", DAT_END, {1, 2, 3}, -1, {}, -1, false},
        ObjectCase{"InfoObject", DAT_INFO, {1, 2, 3}, -1, {}, -1, true},
        // The loader reads as many bytes as the chunk holds unpacked.
        ObjectCase{"StoredLengthOtherThanTheBody", DAT_DATA, {1, 2, 3}, -1, {}, 4, true},
        ObjectCase{"RawDataPacked", DAT_DATA, {1, 2, 3}, -1, {}, PACKED, true},
        ObjectCase{"PackedRleRowsFitTheirSize",
                   DAT_RLE_SPRITE,
                   {16, 3, 2},
                   12,
                   {2, 7, 7, END, -3, END},
                   PACKED,
                   true},
        ObjectCase{"PackedRleRowsOverrunTheirSize",
                   DAT_RLE_SPRITE,
                   {16, 3, 2},
                   10,
                   {2, 7, 7, END, -3, END},
                   PACKED,
                   false},
        ObjectCase{
            "PackedBitmapShortOfPixels", DAT_BITMAP, {16, 2, 2}, -1, {1, 2, 3}, PACKED, false}),
    [](const testing::TestParamInfo<ObjectCase>& info) { return std::string(info.param.szName); });

struct PropertyCase
{
    const char* szName;
    long nType;
    bool bAccepted;
};

void PrintTo(const PropertyCase& c, std::ostream* pOut)
{
    *pOut << c.szName;
}

class PropertyFile : public testing::TestWithParam<PropertyCase>
{
  protected:
    void TearDown() override
    {
        packfile_password(NULL);
    }
};

// The loader ends an object's property list at a DAT_END type, so a property
// of that type would drop out of the list and its text would never be freed.
TEST_P(PropertyFile, IsAcceptedOnlyWhenTheLoaderKeepsIt)
{
    const PropertyCase& c = GetParam();
    const ObjectCase data = {"RawData", DAT_DATA, {1, 2, 3}, NO_SIZE, {}, -1, true};
    std::string szPath = WriteOneObject(data, c.nType);
    EXPECT_EQ(c.bAccepted, CheckDataFile(szPath.c_str()) == 1);
    if (!c.bAccepted)
        return;
    DATAFILE* pData = load_datafile(szPath.c_str());
    ASSERT_NE(nullptr, pData);
    EXPECT_STREQ(PROPERTY_TEXT, get_datafile_property(pData, c.nType));
    unload_datafile(pData);
}

INSTANTIATE_TEST_SUITE_P(Properties, PropertyFile,
                         testing::Values(PropertyCase{"Name", DAT_NAME, true},
                                         PropertyCase{"EndOfTheList", DAT_END, false}),
                         [](const testing::TestParamInfo<PropertyCase>& info)
                         { return std::string(info.param.szName); });

std::vector<char> ReadFile(const std::string& szPath)
{
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

// The file passes whole and is refused wherever it is cut.
void ExpectRefusedWhereverCut(const std::string& szPath)
{
    std::vector<char> bytes = ReadFile(szPath);
    ASSERT_FALSE(bytes.empty());
    std::string szCut = MakeTempDir() + "/cut.dat";
    EXPECT_EQ(1, CheckDataFile(szPath.c_str()));
    for (int i = 0; i < CUTS; i++)
    {
        size_t nKeep = bytes.size() * i / CUTS;
        std::ofstream(szCut, std::ios::binary | std::ios::trunc).write(bytes.data(), nKeep);
        EXPECT_EQ(0, CheckDataFile(szCut.c_str())) << "cut to " << nKeep << " bytes";
    }
}

TEST(GameDataFile, PassesWholeAndIsRefusedWhereverItIsCut)
{
    packfile_password(RUVO_DATA_PASSWORD);
    ExpectRefusedWhereverCut(RunDirPath("ruvo.dat"));
    packfile_password("QQQQ");
    EXPECT_EQ(0, CheckDataFile(RunDirPath("ruvo.dat").c_str())) << "wrong password";
    packfile_password(NULL);
}

// The library's own tool re-saves the file with its settings object appended
// and names stored for every object: unpacked, each object packed on its own,
// or the whole file packed.
TEST(GameDataFile, PassesAsTheLibrarysToolSavesIt)
{
    for (const char* szMode : {"-c0", "-c1", "-c2"})
    {
        SCOPED_TRACE(szMode);
        std::string szPath = MakeTempDir() + "/ruvo.dat";
        std::ofstream(szPath, std::ios::binary) << std::ifstream(RunDirPath("ruvo.dat")).rdbuf();
        std::string szCommand =
            std::string("dat -007 " RUVO_DATA_PASSWORD " ") + szMode + " " + szPath + " >/dev/null";
        ASSERT_EQ(0, system(szCommand.c_str()));
        packfile_password(RUVO_DATA_PASSWORD);
        ExpectRefusedWhereverCut(szPath);
        DATAFILE* pData = load_datafile(szPath.c_str());
        packfile_password(NULL);
        ASSERT_NE(nullptr, pData);
        EXPECT_EQ(1, CheckGameObjects(pData));
        EXPECT_EQ(DAT_INFO, pData[DAT_OBJECT_COUNT].type);
        unload_datafile(pData);
    }
}

// Writes a fixture of nObjects objects, each of the kind its position is
// read as, and loads it; the file itself is whole.
DATAFILE* LoadFixtureOf(int nObjects)
{
    std::string szPath = MakeTempDir() + "/fixture.dat";
    if (WriteFixtureData(szPath, {}, RUVO_DATA_PASSWORD, nObjects) != 0)
        return NULL;
    packfile_password(RUVO_DATA_PASSWORD);
    DATAFILE* pData = CheckDataFile(szPath.c_str()) ? load_datafile(szPath.c_str()) : NULL;
    packfile_password(NULL);
    return pData;
}

TEST(GameObjects, AreRefusedWhenTheFileEndsBeforeTheLastOneUsed)
{
    const struct
    {
        int nObjects;
        int bAccepted;
    } cases[] = {{0, 0},
                 {150, 0},
                 {DAT_OBJECT_COUNT - 1, 0},
                 {DAT_OBJECT_COUNT, 1},
                 {DAT_OBJECT_COUNT + 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nObjects);
        DATAFILE* pData = LoadFixtureOf(c.nObjects);
        ASSERT_NE(nullptr, pData);
        EXPECT_EQ(c.bAccepted, CheckGameObjects(pData));
        unload_datafile(pData);
    }
}

struct KindCase
{
    int nObject;
    int nType; // put there instead
    int bAccepted;
};

class GameObjectKind : public testing::TestWithParam<KindCase>
{
  protected:
    static void SetUpTestSuite()
    {
        s_pData = LoadFixtureOf(DAT_OBJECT_COUNT + 1);
    }
    static void TearDownTestSuite()
    {
        unload_datafile(s_pData);
    }
    static DATAFILE* s_pData;
};

DATAFILE* GameObjectKind::s_pData = NULL;

TEST_P(GameObjectKind, MustBeTheKindItsPositionIsReadAs)
{
    const KindCase& c = GetParam();
    ASSERT_NE(nullptr, s_pData);
    int nType = s_pData[c.nObject].type;
    s_pData[c.nObject].type = c.nType;
    EXPECT_EQ(c.bAccepted, CheckGameObjects(s_pData));
    s_pData[c.nObject].type = nType;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, GameObjectKind,
    testing::Values(KindCase{0, DAT_BITMAP, 0}, KindCase{DAT_GLYPH_DIGIT, DAT_RLE_SPRITE, 0},
                    KindCase{DAT_LEVEL, DAT_RLE_SPRITE, 0}, KindCase{DAT_LEVEL, DAT_INFO, 0},
                    KindCase{DAT_CURSOR, DAT_DATA, 0}, KindCase{DAT_TITLE, DAT_BITMAP, 0},
                    KindCase{DAT_OBJECT_COUNT - 1, DAT_DATA, 0}, KindCase{4, DAT_DATA, 1},
                    KindCase{100, DAT_BITMAP, 1}, KindCase{DAT_OBJECT_COUNT, DAT_INFO, 1}));

} // namespace
