// maze_test.cpp -- the grid's bounds and layers, and the descriptor reader
// and writer against round trips, damaged files and hostile sizes.
#include "datafile.h"
#include "headless.h"
#include "maze.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

namespace
{

// A grid owns its cells: a copy would free them a second time.
static_assert(!std::is_copy_constructible<CMaze>::value && !std::is_copy_assignable<CMaze>::value,
              "a grid cannot be copied");

// Writes each int as four bytes, lowest first, whatever the machine's own byte order, so a test
// can spell a descriptor as numbers: 12345 is 0x3039 and becomes 39 30 00 00. The default nBytes
// is larger than any list used here and so cuts nothing.
void WriteWords(const std::string& path, const std::vector<int>& words, size_t nBytes = ~0u)
{
    std::vector<unsigned char> bytes;
    for (int w : words)
        for (int i = 0; i < 4; i++)
            bytes.push_back((unsigned)w >> (8 * i) & 0xFF);
    // Only ever shortens: without the check, resize would pad a short file with zeros up to
    // nBytes.
    if (nBytes < bytes.size())
        bytes.resize(nBytes);
    // The stream is a temporary that closes at the end of this statement, so the bytes are flushed
    // before a test opens the file.
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), bytes.size());
}

// A 3 x 2 grid whose cells hold their own position.
void FillSample(CMaze& maze)
{
    // A failed ASSERT_EQ leaves only this helper; the calling test goes on.
    ASSERT_EQ(1, maze.Allocate(3, 2));
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++)
        {
            // The types are 0, 1, 2 and 10, 11, 12, the params their negatives, so an answer from
            // the wrong cell or layer is a wrong number. Only in cell (0, 0) do both layers hold
            // the same value, 0.
            maze.SetCell(c, r, LAYER_TYPE, 10 * r + c);
            maze.SetCell(c, r, LAYER_PARAM, -(10 * r + c));
        }
}

struct BoundsCase
{
    int nCol, nRow, nLayer;
    int nExpectGet; // what GetCell answers on the sample grid
    // 1 for a cell inside the grid, even with layer 2 or -1, where nothing is stored; 0 outside
    // the grid.
    int nExpectSet; // what SetCell answers
};

class MazeBounds : public testing::TestWithParam<BoundsCase>
{
};

TEST_P(MazeBounds, ReadsAndWritesOnlyInsideTheGridAndItsTwoLayers)
{
    const BoundsCase& tc = GetParam();
    CMaze maze;
    FillSample(maze);
    // The read comes first, since the write below may change the cell it looks at.
    EXPECT_EQ(tc.nExpectGet, maze.GetCell(tc.nCol, tc.nRow, tc.nLayer));
    EXPECT_EQ(tc.nExpectSet, maze.SetCell(tc.nCol, tc.nRow, tc.nLayer, 99));
    // Nothing but the addressed layer of an inside cell may change.
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++)
        {
            // Stays false for a case outside the grid, so there every cell must keep its sample
            // value. Column 3 of row 0 is a telling one: as an unchecked row-major index it would
            // be 0 * 3 + 3 = 3, which is cell (0, 1).
            bool bHit = c == tc.nCol && r == tc.nRow;
            EXPECT_EQ(bHit && tc.nLayer == 0 ? 99 : 10 * r + c, maze.GetCell(c, r, 0));
            EXPECT_EQ(bHit && tc.nLayer == 1 ? 99 : -(10 * r + c), maze.GetCell(c, r, 1));
        }
}

INSTANTIATE_TEST_SUITE_P(Cells, MazeBounds,
                         testing::Values(BoundsCase{1, 1, 0, 11, 1}, BoundsCase{2, 0, 1, -2, 1},
                                         BoundsCase{-1, 0, 0, 0, 0}, BoundsCase{3, 0, 0, 0, 0},
                                         BoundsCase{0, 2, 1, 0, 0}, BoundsCase{0, -1, 1, 0, 0},
                                         BoundsCase{1, 1, 2, 0, 1}, BoundsCase{1, 1, -1, 0, 1}));

TEST(Maze, EmptyGridReadsZeroAndSavesABareHeader)
{
    CMaze maze;
    // Starting from -1 shows that GetMazeSize writes both zeros itself.
    int w = -1, h = -1;
    maze.GetMazeSize(&w, &h);
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(0, maze.ValidMaze());
    EXPECT_EQ(0, maze.GetCell(0, 0, 0));
    EXPECT_EQ(0, maze.SetCell(0, 0, 0, 5));

    std::string path = MakeTempDir() + "/empty";
    const unsigned char block[4] = {1, 2, 3, 4};
    ASSERT_EQ(1, maze.SaveMaze(path.c_str(), block, 4));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Twelve header bytes, 12345 low byte first and then a zero width and height, with the block
    // straight after them because there are no cells.
    std::vector<unsigned char> expect = {0x39, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(expect, bytes);
}

TEST(Maze, SaveThenLoadGivesBackCellsAndTrailingBlock)
{
    CMaze saved;
    FillSample(saved);
    std::string path = MakeTempDir() + "/slot";
    int block[16];
    for (int i = 0; i < 16; i++)
        block[i] = i * 7 - 3;
    ASSERT_EQ(1, saved.SaveMaze(path.c_str(), block, sizeof block));

    // Starting at 5 x 5 shows that loading replaces the old dimensions.
    CMaze loaded(5, 5);
    int back[16] = {};
    ASSERT_EQ(1, loaded.LoadMaze(path.c_str(), back, sizeof back));
    int w, h;
    loaded.GetMazeSize(&w, &h);
    EXPECT_EQ(3, w);
    EXPECT_EQ(2, h);
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++)
            for (int l = 0; l < 2; l++)
                EXPECT_EQ(saved.GetCell(c, r, l), loaded.GetCell(c, r, l));
    EXPECT_EQ(0, memcmp(block, back, sizeof block));
}

TEST(Maze, DescriptorIsLittleEndianRowMajor)
{
    CMaze maze;
    FillSample(maze);
    std::string path = MakeTempDir() + "/layout";
    ASSERT_EQ(1, maze.SaveMaze(path.c_str(), NULL, 0));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // An ASSERT, because the indexes below would run past a shorter vector. The 48 bytes are 6
    // cells of 8; cell (c, r) starts at 12 + 8 * (3 * r + c), its param four bytes further on.
    // Cell (0, 1) thus starts at 36, and its param, -10 or 0xFFFFFFF6, at 40 with the low byte F6.
    ASSERT_EQ(12u + 48u, bytes.size());
    EXPECT_EQ(3, bytes[4]);          // width
    EXPECT_EQ(2, bytes[8]);          // height
    EXPECT_EQ(1, bytes[12 + 8]);     // cell (1, 0) type
    EXPECT_EQ(10, bytes[12 + 24]);   // cell (0, 1) type
    EXPECT_EQ(0xF6, bytes[12 + 28]); // cell (0, 1) param -10
}

TEST(Maze, MissingFileLeavesTheGridAlone)
{
    CMaze maze;
    FillSample(maze);
    testing::internal::CaptureStdout();
    // A file that cannot be opened leaves the grid as it was and prints nothing, whereas one that
    // opens and is then rejected empties the grid, as MazeDamaged checks.
    EXPECT_EQ(0, maze.LoadMaze("/nonexistent/savegame", NULL, 0));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(1, maze.ValidMaze());
    EXPECT_EQ(12, maze.GetCell(2, 1, 0));
}

struct DamagedCase
{
    const char* szName;
    std::vector<int> words;
    size_t nBytes;       // file cut to this many bytes
    const char* szPrint; // what the reader prints
};

class MazeDamaged : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(MazeDamaged, IsRejectedAndTouchesNeitherGridCellsNorBlock)
{
    const DamagedCase& tc = GetParam();
    std::string path = MakeTempDir() + "/damaged";
    WriteWords(path, tc.words, tc.nBytes);
    CMaze maze;
    FillSample(maze);
    unsigned char block[8];
    // A value that occurs in none of the damaged files, so even a partly copied block would show.
    memset(block, 0xAB, sizeof block);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, maze.LoadMaze(path.c_str(), block, sizeof block));
    EXPECT_EQ(tc.szPrint, testing::internal::GetCapturedStdout());
    // The grid held before is gone after a rejected file: a caller that ignores the result is left
    // with an empty maze.
    EXPECT_EQ(0, maze.ValidMaze());
    for (unsigned char b : block)
        EXPECT_EQ(0xAB, b);
}

// With an 8-byte block, a whole 1 x 1 file takes 12 + 8 + 8 = 28 bytes, or seven words.
// EndsInBlock stops at 24 and CutMidWord at 26, so the reader must have the entire block before it
// hands over any of it. In WrappingSize, 65536 * 65536 is 2^32, which is 0 in 32-bit arithmetic
// and could pass for a grid without cells.
INSTANTIATE_TEST_SUITE_P(
    Files, MazeDamaged,
    testing::Values(
        DamagedCase{"WrongMagic", std::vector<int>({12346, 1, 1, 0, 0, 0, 0}), ~0u,
                    "Not a MZF descriptor\n"},
        DamagedCase{"EndsInHeader", std::vector<int>({12345, 1}), ~0u, ""},
        DamagedCase{"EndsInCells", std::vector<int>({12345, 2, 1, 1, 1, 1}), ~0u, ""},
        DamagedCase{"EndsInBlock", std::vector<int>({12345, 1, 1, 1, 1, 5}), ~0u, ""},
        DamagedCase{"CutMidWord", std::vector<int>({12345, 1, 1, 1, 1, 5, 6}), 26, ""},
        DamagedCase{"NegativeWidth", std::vector<int>({12345, -1, 1, 1, 1, 5, 6}), ~0u, ""},
        DamagedCase{"NegativeHeight", std::vector<int>({12345, 1, -2, 1, 1, 5, 6}), ~0u, ""},
        DamagedCase{"OverflowingSize", std::vector<int>({12345, 0x40000000, 0x40000000, 1, 1}), ~0u,
                    ""},
        DamagedCase{"WrappingSize", std::vector<int>({12345, 65536, 65536, 1, 1}), ~0u, ""},
        DamagedCase{"HugeButFinite", std::vector<int>({12345, 100000, 100000, 1, 1}), ~0u, ""}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.szName; });

TEST(Maze, AllocateRefusesHostileSizes)
{
    CMaze maze(2, 2);
    // A refusal also drops the 2 x 2 grid held before, yet the object can be allocated again, as
    // the 4 x 3 call shows.
    EXPECT_EQ(0, maze.Allocate(-1, 5));
    EXPECT_EQ(0, maze.ValidMaze());
    EXPECT_EQ(0, maze.Allocate(0x10000, 0x10000));
    EXPECT_EQ(1, maze.Allocate(4, 3));
    int w, h;
    maze.GetMazeSize(&w, &h);
    EXPECT_EQ(4, w);
    EXPECT_EQ(3, h);
}

struct AcquireCase
{
    const char* szName;
    std::vector<int> words;
    int nExpect;
};

class MazeAcquire : public testing::TestWithParam<AcquireCase>
{
};

TEST_P(MazeAcquire, ReadsOnlyInsideTheObject)
{
    const AcquireCase& tc = GetParam();
    // The object is copied to a block of exactly its size, so reading past
    // its end would be caught by a memory checker.
    std::vector<int> words = tc.words;
    DATAFILE dat[2] = {};
    dat[0].dat = words.data();
    // The size is in bytes and is what must stop the reader: TooShortForCells claims 2 x 2 cells,
    // 32 bytes, but has only 8 after its header.
    dat[0].size = words.size() * 4;
    dat[0].type = DAT_DATA;
    dat[1].type = DAT_END;
    CMaze maze(1, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(tc.nExpect, maze.AcquireFromDataFile(dat, 0));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tc.nExpect, maze.ValidMaze());
    // Word 3 is the type of the first cell, 7 in the valid case. It is read only when loading
    // should succeed: TooShortForHeader has a single word, so indexing it there would run off the
    // vector.
    EXPECT_EQ(tc.nExpect ? tc.words[3] : 0, maze.GetCell(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, MazeAcquire,
    testing::Values(AcquireCase{"Valid", std::vector<int>({12345, 1, 2, 7, 8, 9, 10}), 1},
                    AcquireCase{"WrongMagic", std::vector<int>({54321, 1, 1, 7, 8}), 0},
                    AcquireCase{"TooShortForCells", std::vector<int>({12345, 2, 2, 7, 8}), 0},
                    AcquireCase{"TooShortForHeader", std::vector<int>({12345}), 0},
                    AcquireCase{"NegativeSize", std::vector<int>({12345, -3, 2, 7, 8}), 0}),
    [](const testing::TestParamInfo<AcquireCase>& info) { return info.param.szName; });

TEST(Maze, AcquireFromNullDataFilePrintsAndEmpties)
{
    CMaze maze(2, 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, maze.AcquireFromDataFile(NULL, DAT_LEVEL));
    EXPECT_EQ("Failed to load MZF maze file\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0, maze.ValidMaze());
}

TEST(Maze, SaveReportsAFailedWrite)
{
    CMaze maze;
    FillSample(maze);
    // On Linux /dev/full opens normally but fails writes for want of space, which buffered output
    // may not meet until it is flushed or closed; SaveMaze has to report it even then. The second
    // path fails at the open, as its directory does not exist.
    EXPECT_EQ(0, maze.SaveMaze("/dev/full", NULL, 0));
    EXPECT_EQ(0, maze.SaveMaze("/nonexistent/dir/slot", NULL, 0));
}

} // namespace
