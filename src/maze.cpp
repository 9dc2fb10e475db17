// maze.cpp -- CMaze: the grid and the maze descriptor reader and writer.
// Descriptors are little-endian 32-bit words: magic, width, height, cells.
#include "maze.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int ReadWord(const unsigned char* p)
{
    return (int)((unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 |
                 (unsigned)p[3] << 24);
}

void PutWord(unsigned char* p, int nValue)
{
    unsigned u = (unsigned)nValue;
    p[0] = u & 0xFF;
    p[1] = (u >> 8) & 0xFF;
    p[2] = (u >> 16) & 0xFF;
    p[3] = (u >> 24) & 0xFF;
}

// Size in bytes of the cells of a descriptor, or -1 for a size no grid may have.
static long CellBytes(int nWidth, int nHeight)
{
    if (nWidth < 0 || nHeight < 0)
        return -1;
    long long nCells = (long long)nWidth * nHeight;
    if (nCells > MAZE_MAX_CELLS)
        return -1;
    return (long)nCells * MAZE_CELL_BYTES;
}

CMaze::CMaze()
{
    InitialiseMembers();
}

CMaze::CMaze(int nWidth, int nHeight)
{
    InitialiseMembers();
    Allocate(nWidth, nHeight);
}

CMaze::~CMaze()
{
    Deallocate();
}

void CMaze::InitialiseMembers()
{
    m_pCells = NULL;
    m_nWidth = 0;
    m_nHeight = 0;
}

void CMaze::Deallocate()
{
    if (m_pCells)
    {
        free(m_pCells);
        InitialiseMembers();
    }
}

int CMaze::Allocate(int nWidth, int nHeight)
{
    long nBytes = CellBytes(nWidth, nHeight);
    Deallocate();
    InitialiseMembers();
    if (nBytes < 0)
        return 0;
    if (nBytes == 0)
        return 1; // a grid without cells is simply empty
    m_pCells = (MazeCell*)malloc(nBytes);
    if (!m_pCells)
        return 0;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return 1;
}

int CMaze::CreateMaze(int nWidth, int nHeight)
{
    return Allocate(nWidth, nHeight);
}

void CMaze::DestroyMaze()
{
    Deallocate();
}

int CMaze::SetCell(int nCol, int nRow, int nLayer, int nValue)
{
    if (!m_pCells || nCol < 0 || nCol >= m_nWidth || nRow < 0 || nRow >= m_nHeight)
        return 0;
    MazeCell& cell = m_pCells[nCol + nRow * m_nWidth];
    if (nLayer == LAYER_TYPE)
        cell.nType = nValue;
    else if (nLayer == LAYER_PARAM)
        cell.nParam = nValue;
    return 1;
}

int CMaze::GetCell(int nCol, int nRow, int nLayer) const
{
    if (!m_pCells || nCol < 0 || nCol >= m_nWidth || nRow < 0 || nRow >= m_nHeight)
        return 0;
    const MazeCell& cell = m_pCells[nCol + nRow * m_nWidth];
    if (nLayer == LAYER_TYPE)
        return cell.nType;
    if (nLayer == LAYER_PARAM)
        return cell.nParam;
    return 0;
}

void CMaze::GetMazeSize(int* pWidth, int* pHeight) const
{
    *pWidth = m_nWidth;
    *pHeight = m_nHeight;
}

int CMaze::ValidMaze() const
{
    return m_pCells ? 1 : 0;
}

// Allocates the grid from a descriptor's width and height and copies its cells;
// pBytes points at the width word. Returns 1, or 0 (grid empty) when the size
// is hostile or nBytes holds fewer cells than claimed.
int CMaze::FillFromWords(const unsigned char* pBytes, long nBytes)
{
    int nWidth = ReadWord(pBytes);
    int nHeight = ReadWord(pBytes + 4);
    long nCellBytes = CellBytes(nWidth, nHeight);
    if (nCellBytes < 0 || nCellBytes > nBytes - 8 || !Allocate(nWidth, nHeight))
    {
        Deallocate();
        return 0;
    }
    const unsigned char* p = pBytes + 8;
    // The grid's own size: a grid without cells keeps none, so a width of 0
    // with a height of two billion does not spin through empty rows.
    for (int nRow = 0; nRow < m_nHeight; nRow++)
        for (int nCol = 0; nCol < m_nWidth; nCol++, p += MAZE_CELL_BYTES)
        {
            SetCell(nCol, nRow, LAYER_TYPE, ReadWord(p));
            SetCell(nCol, nRow, LAYER_PARAM, ReadWord(p + 4));
        }
    return 1;
}

int CMaze::LoadMaze(const char* szFile, void* pData, int nDataLen)
{
    if (access(szFile, F_OK) != 0)
        return 0;
    Deallocate();
    FILE* pFile = fopen(szFile, "rb");
    if (!pFile)
    {
        printf("Failed to load MZF maze file\n");
        return 0;
    }
    unsigned char header[MAZE_HEADER_BYTES];
    int nOk = fread(header, 1, sizeof header, pFile) == sizeof header;
    if (nOk && ReadWord(header) != MAZE_MAGIC)
    {
        printf("Not a MZF descriptor\n");
        fclose(pFile);
        return 0;
    }
    // Read cells and trailing block whole, so that a short file changes nothing.
    long nCellBytes = nOk ? CellBytes(ReadWord(header + 4), ReadWord(header + 8)) : -1;
    long nTail = pData && nDataLen > 0 ? nDataLen : 0;
    unsigned char* pBody = NULL;
    if (nCellBytes >= 0)
    {
        pBody = (unsigned char*)malloc(8 + nCellBytes + nTail);
        if (pBody)
        {
            memcpy(pBody, header + 4, 8);
            nOk = (long)fread(pBody + 8, 1, nCellBytes + nTail, pFile) == nCellBytes + nTail;
        }
    }
    fclose(pFile);
    nOk = nOk && pBody && FillFromWords(pBody, 8 + nCellBytes);
    if (nOk && nTail)
        memcpy(pData, pBody + 8 + nCellBytes, nTail);
    free(pBody);
    return nOk ? 1 : 0;
}

int CMaze::SaveMaze(const char* szFile, const void* pData, int nDataLen) const
{
    FILE* pFile = fopen(szFile, "wb");
    if (!pFile)
        return 0;
    int nOk = WriteMaze(pFile, pData, nDataLen);
    if (fflush(pFile) != 0)
        nOk = 0;
    if (fclose(pFile) != 0)
        nOk = 0;
    return nOk;
}

int CMaze::WriteMaze(FILE* pFile, const void* pData, int nDataLen) const
{
    unsigned char words[MAZE_HEADER_BYTES];
    PutWord(words, MAZE_MAGIC);
    PutWord(words + 4, m_nWidth);
    PutWord(words + 8, m_nHeight);
    int nOk = fwrite(words, 1, MAZE_HEADER_BYTES, pFile) == MAZE_HEADER_BYTES;
    for (int nRow = 0; nRow < m_nHeight && nOk; nRow++)
        for (int nCol = 0; nCol < m_nWidth && nOk; nCol++)
        {
            PutWord(words, GetCell(nCol, nRow, LAYER_TYPE));
            PutWord(words + 4, GetCell(nCol, nRow, LAYER_PARAM));
            nOk = fwrite(words, 1, MAZE_CELL_BYTES, pFile) == MAZE_CELL_BYTES;
        }
    if (nOk && pData && nDataLen > 0)
        nOk = fwrite(pData, 1, nDataLen, pFile) == (size_t)nDataLen;
    return nOk ? 1 : 0;
}

int CMaze::AcquireFromDataFile(const DATAFILE* pDataFile, int nObject)
{
    Deallocate();
    if (!pDataFile)
    {
        printf("Failed to load MZF maze file\n");
        return 0;
    }
    const unsigned char* pBytes = (const unsigned char*)pDataFile[nObject].dat;
    long nSize = pDataFile[nObject].size;
    if (!pBytes || nSize < MAZE_HEADER_BYTES || ReadWord(pBytes) != MAZE_MAGIC)
    {
        printf("Not a MZF descriptor\n");
        return 0;
    }
    return FillFromWords(pBytes + 4, nSize - 4);
}
