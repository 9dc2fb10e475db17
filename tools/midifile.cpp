// midifile.cpp -- the event walk over a MIDI track, running status included.
#include "midifile.h"

// Steps through a track's bytes, adding up delta times and working out each event's length from
// its status, so that the callback gets absolute times and exact byte spans. The read position is
// shared by reference and moves only forward.
unsigned ReadMidiVarLen(const unsigned char* pBytes, size_t nBytes, size_t& p)
{
    unsigned v = 0;
    while (p < nBytes)
    {
        unsigned char b = pBytes[p++];
        // Seven bits per byte, high group first: 81 48 in hex gives 1 * 128 + 72 = 200.
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    return v;
}

// Bytes of data after the status at p, for channel, system and meta events.
static size_t DataLength(const unsigned char* pTrack, size_t nBytes, size_t p,
                         unsigned char nStatus)
{
    size_t nStart = p;
    if (nStatus == MIDI_META)
        p++; // the meta type
    if (nStatus == MIDI_META || nStatus == 0xF0 || nStatus == 0xF7)
    {
        unsigned nLen = ReadMidiVarLen(pTrack, nBytes, p);
        return p + nLen - nStart;
    }
    int nHigh = nStatus & 0xF0;
    return nHigh == MIDI_PROGRAM || nHigh == 0xD0 ? 1 : 2;
}

bool WalkMidiTrack(const unsigned char* pTrack, size_t nBytes,
                   const std::function<bool(const MidiEvent&)>& onEvent)
{
    MidiEvent event = {0, 0, NULL, 0, 0};
    size_t p = 0;
    while (p < nBytes)
    {
        event.nSpanStart = p;
        event.nTime += ReadMidiVarLen(pTrack, nBytes, p);
        if (p >= nBytes)
            return false;
        // A byte without the high bit is already data, so the previous status stays in force.
        if (pTrack[p] & 0x80)
            event.nStatus = pTrack[p++];
        event.pData = pTrack + p;
        p += DataLength(pTrack, nBytes, p, event.nStatus);
        // Checked before the callback, which may then read all the event's data.
        if (p > nBytes)
            return false;
        event.nSpanEnd = p;
        bool bEnd = event.nStatus == MIDI_META && event.pData[0] == MIDI_META_END_OF_TRACK;
        if (!onEvent(event) || bEnd)
            return true;
    }
    return true;
}
