// midifile.h -- reading the tracks of a standard MIDI file event by event,
// shared by the music's loop closer and the tests that check the music.
#ifndef RUVO_MIDIFILE_H
#define RUVO_MIDIFILE_H

#include <cstddef>
#include <functional>

#define MIDI_META 0xFF // status of a meta event
#define MIDI_META_END_OF_TRACK 0x2F
#define MIDI_META_TIME_SIGNATURE 0x58
#define MIDI_META_TEMPO 0x51
#define MIDI_NOTE_ON 0x90
#define MIDI_PROGRAM 0xC0

struct MidiEvent
{
    unsigned nTime;             // ticks from the track's start
    unsigned char nStatus;      // status byte, running status resolved
    const unsigned char* pData; // bytes after the status; a meta event's type first
    size_t nSpanStart;          // where the event, its delta time first, starts in the track
    size_t nSpanEnd;            // one past its last byte
};

// Calls onEvent for every event of a track body (the bytes after "MTrk" and
// its length) up to and including the end of track, until onEvent returns
// false. Returns false for a track that runs past its end.
bool WalkMidiTrack(const unsigned char* pTrack, size_t nBytes,
                   const std::function<bool(const MidiEvent&)>& onEvent);
// A variable-length number at p, which moves past it; 0 past nBytes.
unsigned ReadMidiVarLen(const unsigned char* pBytes, size_t nBytes, size_t& p);

#endif
