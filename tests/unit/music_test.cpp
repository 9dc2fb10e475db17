// music_test.cpp -- the built music as the game loads it: its voices, its
// length, a loop that closes on a bar line, and an instrument set holding
// every instrument it plays.
#include "headless.h"
#include "midifile.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

#define DRUM_CHANNEL 10
#define MICROSECONDS 1000000.0

// What the tracks of a MIDI file hold, gathered in one walk.
struct MusicSurvey
{
    std::set<int> channels;      // 1..16, those that play notes
    std::map<int, int> programs; // channel to its program
    std::set<int> drumKeys;      // notes played on the drum channel
    std::set<unsigned> noteEnds; // where the tracks that play notes end, ticks
    unsigned nTempo = 500000;    // microseconds a beat, at the start
    unsigned nBarTicks = 0;      // from the time signature, 4/4 if none
};

MusicSurvey Survey(const MIDI* pMidi)
{
    MusicSurvey survey;
    survey.nBarTicks = 4 * pMidi->divisions;
    for (int t = 0; t < MIDI_TRACKS; t++)
    {
        bool bNotes = false;
        unsigned nEnd = 0;
        bool bOk = WalkMidiTrack(
            pMidi->track[t].data, pMidi->track[t].len,
            [&](const MidiEvent& e)
            {
                int nChannel = (e.nStatus & 0x0F) + 1, nHigh = e.nStatus & 0xF0;
                if (e.nStatus == MIDI_META && e.pData[0] == MIDI_META_TEMPO && e.nTime == 0)
                    survey.nTempo = e.pData[2] << 16 | e.pData[3] << 8 | e.pData[4];
                else if (e.nStatus == MIDI_META && e.pData[0] == MIDI_META_TIME_SIGNATURE)
                    survey.nBarTicks = pMidi->divisions * 4 * e.pData[2] >> e.pData[3];
                else if (nHigh == MIDI_PROGRAM)
                    survey.programs[nChannel] = e.pData[0];
                else if (nHigh == MIDI_NOTE_ON && e.pData[1] > 0)
                {
                    bNotes = true;
                    survey.channels.insert(nChannel);
                    if (nChannel == DRUM_CHANNEL)
                        survey.drumKeys.insert(e.pData[0]);
                }
                nEnd = e.nTime;
                return true;
            });
        EXPECT_TRUE(bOk) << "track " << t << " runs past its end";
        if (bNotes)
            survey.noteEnds.insert(nEnd);
    }
    return survey;
}

class MusicTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_pMusic = load_midi(RunDirPath("music.mid").c_str());
        ASSERT_TRUE(m_pMusic != NULL) << "load_midi cannot read music.mid";
        m_Survey = Survey(m_pMusic);
    }

    void TearDown() override
    {
        if (m_pMusic)
            destroy_midi(m_pMusic);
    }

    MIDI* m_pMusic = NULL;
    MusicSurvey m_Survey;
};

TEST_F(MusicTest, PlaysBassHarmonyLeadAndDrums)
{
    EXPECT_GE(m_Survey.channels.size(), 4u);
    EXPECT_TRUE(m_Survey.channels.count(DRUM_CHANNEL));
    EXPECT_GE(m_Survey.drumKeys.size(), 3u) << "a beat needs more than one drum";
    for (int nChannel : m_Survey.channels)
    {
        if (nChannel == DRUM_CHANNEL)
            continue;
        EXPECT_TRUE(m_Survey.programs.count(nChannel))
            << "channel " << nChannel << " plays without choosing an instrument";
    }
}

TEST_F(MusicTest, LastsOneToTwoMinutes)
{
    ASSERT_FALSE(m_Survey.noteEnds.empty());
    double dSeconds =
        *m_Survey.noteEnds.rbegin() / (double)m_pMusic->divisions * m_Survey.nTempo / MICROSECONDS;
    EXPECT_GE(dSeconds, 60.0);
    EXPECT_LE(dSeconds, 120.0);
}

TEST_F(MusicTest, EveryVoiceEndsOnTheSameBarLine)
{
    // The player loops when the last track ends: a voice that ends late, or
    // off the bar line, puts a gap or a stumble into every repeat.
    ASSERT_EQ(1u, m_Survey.noteEnds.size());
    EXPECT_EQ(0u, *m_Survey.noteEnds.begin() % m_Survey.nBarTicks);
}

// Whether the data file holds an object whose name starts with szPrefix.
bool HasObjectNamed(const DATAFILE* pData, const std::string& prefix)
{
    for (int i = 0; pData[i].type != DAT_END; i++)
        if (std::string(get_datafile_property(&pData[i], DAT_NAME)).rfind(prefix, 0) == 0)
            return true;
    return false;
}

std::string PatchPrefix(const char* szFolder, int nNumber)
{
    char szPrefix[32];
    snprintf(szPrefix, sizeof szPrefix, "%s/%03d_", szFolder, nNumber);
    return szPrefix;
}

TEST_F(MusicTest, TheInstrumentSetHoldsEveryInstrumentPlayed)
{
    DATAFILE* pPatches = load_datafile(RunDirPath("patches.dat").c_str());
    ASSERT_TRUE(pPatches != NULL);
    EXPECT_TRUE(HasObjectNamed(pPatches, "default_cfg"));
    for (const auto& program : m_Survey.programs)
        EXPECT_TRUE(HasObjectNamed(pPatches, PatchPrefix("Tone_000", program.second)))
            << "no instrument for program " << program.second;
    for (int nKey : m_Survey.drumKeys)
        EXPECT_TRUE(HasObjectNamed(pPatches, PatchPrefix("Drum_000", nKey)))
            << "no drum for key " << nKey;
    unload_datafile(pPatches);
}

} // namespace
