// maze.h -- CMaze, the level grid: cells of two signed 32-bit layers, bounds
// checks, and the maze descriptor format shared by the level and the save slot.
#ifndef RUVO_MAZE_H
#define RUVO_MAZE_H

#include <allegro.h>
#include <cstdio>

#define MAZE_MAGIC 12345     // first word of every maze descriptor
#define MAZE_HEADER_BYTES 12 // magic, width, height
#define MAZE_CELL_BYTES 8    // nType, nParam
#define MAZE_MAX_CELLS (1 << 20)

enum MazeLayer
{
    LAYER_TYPE = 0, // MazeCell::nType
    LAYER_PARAM = 1 // MazeCell::nParam
};

struct MazeCell
{
    int nType;  // a CellType
    int nParam; // meaning depends on nType
};

// A little-endian signed 32-bit word of a descriptor or of its trailing block.
int ReadWord(const unsigned char* p);
void PutWord(unsigned char* p, int nValue);

class CMaze
{
  public:
    CMaze();
    CMaze(int nWidth, int nHeight);
    ~CMaze();
    // A grid owns its cells: a copy would free them twice.
    CMaze(const CMaze&) = delete;
    CMaze& operator=(const CMaze&) = delete;

    void InitialiseMembers();
    void Deallocate();
    // Returns 1 when the grid now has nWidth x nHeight cells (uncleared), 0 when
    // the size is negative, too large or cannot be had; the grid is then empty.
    int Allocate(int nWidth, int nHeight);
    int CreateMaze(int nWidth, int nHeight);
    void DestroyMaze();

    // Both return 0 outside the grid or on an empty grid; layers other than
    // 0 and 1 read 0 and store nothing (SetCell still answers 1 inside).
    int SetCell(int nCol, int nRow, int nLayer, int nValue);
    int GetCell(int nCol, int nRow, int nLayer) const;
    void GetMazeSize(int* pWidth, int* pHeight) const;

    // Replaces the grid by a descriptor file and reads nDataLen bytes of
    // trailing block into pData (when set). Returns 1, or 0 when the file is
    // missing (grid untouched), unreadable, not a descriptor, of a hostile
    // size or shorter than it claims (grid empty, pData untouched).
    int LoadMaze(const char* szFile, void* pData, int nDataLen);
    // Writes the grid and nDataLen bytes from pData (when set). Returns 1, or
    // 0 when the file cannot be opened or any write or the close fails.
    int SaveMaze(const char* szFile, const void* pData, int nDataLen) const;
    // The same into an open stream, which stays open and is not flushed.
    // Returns 1, or 0 when a write fails.
    int WriteMaze(FILE* pFile, const void* pData, int nDataLen) const;
    int ValidMaze() const;
    // Replaces the grid by the descriptor in object nObject of a loaded data
    // file. Returns 1, or 0 for a null data file, a wrong magic, a hostile size
    // or an object too short for the cells it claims (grid empty).
    int AcquireFromDataFile(const DATAFILE* pDataFile, int nObject);

  private:
    int FillFromWords(const unsigned char* pBytes, long nBytes);

    MazeCell* m_pCells; // m_nWidth x m_nHeight cells, row-major, or null
    int m_nWidth;       // columns
    int m_nHeight;      // rows
};

#endif
