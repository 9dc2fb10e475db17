// scratch.h -- a private temporary directory for the files the fuzzers and
// the soak bot hand to the game, removed with its files when the process ends.
#ifndef RUVO_FUZZ_SCRATCH_H
#define RUVO_FUZZ_SCRATCH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Path of szName inside the scratch directory (made on first use).
std::string ScratchPath(const char* szName);
// Makes the scratch directory the working directory, where the game keeps its
// save slot and map. Aborts when it cannot.
void EnterScratch();
// Replaces a file with nSize bytes. Aborts when the file cannot be written.
void WriteBytes(const std::string& szPath, const uint8_t* pData, size_t nSize);
// The whole content of a file (empty when it cannot be read).
std::vector<uint8_t> ReadBytes(const std::string& szPath);
// A broken promise of the code under test: reports it and aborts, which the
// fuzzer records as a crash with the input that caused it.
void Require(bool bHolds, const char* szWhat);

#endif
