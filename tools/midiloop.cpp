// midiloop.cpp -- closes every track of a standard MIDI file on a bar line,
// so that the music loops without a seam. abc2midi ends each track a few
// ticks after its last note, which would put a stumble into every repeat.
//   usage: midiloop <in.mid> <out.mid>
#include "midifile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

typedef std::vector<unsigned char> Bytes;

#define HEADER_BYTES 14      // "MThd", its length, format, tracks, division
#define TRACK_HEADER_BYTES 8 // "MTrk" and the track's length

static unsigned ReadBig(const Bytes& in, size_t p, int nBytes)
{
    unsigned v = 0;
    for (int i = 0; i < nBytes; i++)
        v = v << 8 | in[p + i];
    return v;
}

static void PutBig(Bytes& out, unsigned v, int nBytes)
{
    for (int i = nBytes - 1; i >= 0; i--)
        out.push_back(v >> (8 * i) & 0xFF);
}

static void PutVarLen(Bytes& out, unsigned v)
{
    Bytes groups{(unsigned char)(v & 0x7F)};
    while (v >>= 7)
        groups.insert(groups.begin(), (unsigned char)(0x80 | (v & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

// Copies one track, its end moved to the first bar line at or after its last
// event. A time signature met on the way sets nBarTicks for the rest.
static bool CopyTrack(const unsigned char* pTrack, size_t nBytes, unsigned nDivision,
                      unsigned& nBarTicks, Bytes& out)
{
    Bytes events;
    unsigned nLastTime = 0;
    bool bOk = WalkMidiTrack(
        pTrack, nBytes,
        [&](const MidiEvent& event)
        {
            bool bMeta = event.nStatus == MIDI_META;
            if (bMeta && event.pData[0] == MIDI_META_END_OF_TRACK)
                return false;
            if (bMeta && event.pData[0] == MIDI_META_TIME_SIGNATURE) // beats, 2^-unit
                nBarTicks = nDivision * 4 * event.pData[2] >> event.pData[3];
            nLastTime = event.nTime;
            events.insert(events.end(), pTrack + event.nSpanStart, pTrack + event.nSpanEnd);
            return true;
        });
    unsigned nClose = (nLastTime + nBarTicks - 1) / nBarTicks * nBarTicks;
    PutVarLen(events, nClose - nLastTime);
    events.insert(events.end(), {MIDI_META, MIDI_META_END_OF_TRACK, 0});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBig(out, (unsigned)events.size(), 4);
    out.insert(out.end(), events.begin(), events.end());
    return bOk;
}

static bool CloseTracks(const Bytes& in, Bytes& out)
{
    if (in.size() < HEADER_BYTES || ReadBig(in, 0, 4) != 0x4D546864) // "MThd"
        return false;
    unsigned nTracks = ReadBig(in, 10, 2), nDivision = ReadBig(in, 12, 2);
    unsigned nBarTicks = 4 * nDivision; // 4/4 unless a time signature says otherwise
    out.assign(in.begin(), in.begin() + HEADER_BYTES);
    size_t p = HEADER_BYTES;
    for (unsigned t = 0; t < nTracks; t++)
    {
        if (p + TRACK_HEADER_BYTES > in.size() || ReadBig(in, p, 4) != 0x4D54726B) // "MTrk"
            return false;
        size_t nEnd = p + TRACK_HEADER_BYTES + ReadBig(in, p + 4, 4);
        if (nEnd > in.size() ||
            !CopyTrack(in.data() + p + TRACK_HEADER_BYTES, nEnd - p - TRACK_HEADER_BYTES, nDivision,
                       nBarTicks, out))
            return false;
        p = nEnd;
    }
    return true;
}

int main(int argc, char* argv[])
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: midiloop <in.mid> <out.mid>\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    Bytes in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()), out;
    if (!file || !CloseTracks(in, out))
    {
        fprintf(stderr, "midiloop: %s is not a MIDI file I can read\n", argv[1]);
        return 1;
    }
    std::ofstream result(argv[2], std::ios::binary);
    if (!result.write((const char*)out.data(), out.size()))
    {
        fprintf(stderr, "midiloop: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
