// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts inside AUDIOT chunks: sections from the "!ID!" tags, sound headers and IMF music.
#include <gtest/gtest.h>

#include <string>

#include "formats/AudioChunks.h"
#include "formats/AudioFiles.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using K = AudioKind;

// Builds AUDIOT chunks byte by byte and checks how they are sorted into kinds and parsed into
// speaker steps, AdLib fields and music events. Put appends a number with its lowest byte first,
// Tagged closes a chunk with the "!ID!" tag, and Trailer makes the block behind a song that holds
// its name. Chunks that are too short or claim too much show where a parser clips its result and
// where it returns nothing. The last test takes the shareware files through the whole path, from
// offsets to chunks, tags, kinds and songs.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes Tagged(Bytes b) {
    for (char c : std::string("!ID!"))
        b.push_back(static_cast<std::uint8_t>(c));
    return b;
}

TEST(AudioChunks, IdTagEndsAChunk) {
    EXPECT_TRUE(EndsWithIdTag(Tagged({})));
    EXPECT_TRUE(EndsWithIdTag(Tagged({1, 2, 3})));
    // Three bytes are too few for the tag, and one byte after the full tag means that the chunk no
    // longer ends with it.
    EXPECT_FALSE(EndsWithIdTag(Bytes{'!', 'I', 'D'}));
    EXPECT_FALSE(EndsWithIdTag(Bytes{'!', 'I', 'D', '!', 0}));
    EXPECT_FALSE(EndsWithIdTag(Bytes{}));
}

TEST(AudioChunks, KindsFollowTheTaggedSections) {
    // Both lists have one entry per chunk. An empty kinds list stands for a table whose sections
    // cannot be told apart.
    struct Case {
        const char* what;
        std::vector<bool> tagged;
        std::vector<K> kinds;
    };
    // A tagged chunk is the last of its section, so the kind changes on the chunk after it. In the
    // second case the tags are at 1, 3 and 4, which makes chunks 0 and 1 speaker sounds, 2 and 3
    // AdLib, 4 digitized, and 5 and 6 music. Fewer than three tags give no kinds at all.
    const Case cases[] = {
        {"one chunk per section", {1, 1, 1, 0}, {K::PcSpeaker, K::AdLib, K::Digitized, K::Music}},
        {"longer sections",
         {0, 1, 0, 1, 1, 0, 0},
         {K::PcSpeaker, K::PcSpeaker, K::AdLib, K::AdLib, K::Digitized, K::Music, K::Music}},
        {"a fourth tag stays music", {1, 1, 1, 1, 0}, {K::PcSpeaker, K::AdLib, K::Digitized, K::Music, K::Music}},
        {"no music", {1, 1, 1}, {K::PcSpeaker, K::AdLib, K::Digitized}},
        {"two tags tell nothing", {1, 0, 1, 0}, {}},
        {"no tags", {0, 0, 0}, {}},
        {"no chunks", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindsFromTags(c.tagged), c.kinds);
    }
}

TEST(AudioChunks, PcSpeakerStepsAreBoundedByLengthAndChunk) {
    Bytes chunk;
    // The header is a four-byte length and a two-byte priority, so the steps start at byte 6.
    Put(chunk, 3, 4);
    Put(chunk, 0x1234, 2);
    chunk.insert(chunk.end(), {10, 0, 20, 0});  // the 0 after the steps is padding
    auto s = ParsePcSpeakerSound(chunk);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Length, 3u);
    EXPECT_EQ(s->Priority, 0x1234);
    EXPECT_EQ(Bytes(s->Steps.begin(), s->Steps.end()), (Bytes{10, 0, 20}));

    // The chunk has 10 bytes, and 4 remain after the header. The steps are cut to those 4, now
    // with the former padding byte among them.
    chunk[0] = 200;  // longer than the chunk
    s = ParsePcSpeakerSound(chunk);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Steps.size(), 4u);
    EXPECT_FALSE(ParsePcSpeakerSound(Bytes(5)));
    EXPECT_DOUBLE_EQ(PcSpeakerFrequency(0), 0);
    EXPECT_NEAR(PcSpeakerFrequency(100), 198.86, 0.01);
}

TEST(AudioChunks, AdLibSoundFields) {
    // The header is 23 bytes long: length 4, priority 2, instrument 16 and block 1. That is why 22
    // bytes are refused below and 23 give a sound without steps.
    Bytes chunk;
    Put(chunk, 2, 4);
    Put(chunk, 50, 2);
    // The instrument bytes count up from 0xA0, so the value of a field shows its offset: cWave
    // holds 0xA9 and is byte 9.
    for (int i = 0; i < 16; ++i)
        chunk.push_back(static_cast<std::uint8_t>(0xA0 + i));
    chunk.push_back(5);  // block
    // The length is 2, so the third byte must not appear among the steps.
    chunk.insert(chunk.end(), {0x80, 0x90, 0x77});
    const auto s = ParseAdLibSound(chunk);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Priority, 50);
    EXPECT_EQ(s->Instrument.mChar, 0xA0);
    EXPECT_EQ(s->Instrument.cChar, 0xA1);
    EXPECT_EQ(s->Instrument.cWave, 0xA9);
    EXPECT_EQ(s->Instrument.nConn, 0xAA);
    EXPECT_EQ(s->Block, 5);
    EXPECT_EQ(Bytes(s->Steps.begin(), s->Steps.end()), (Bytes{0x80, 0x90}));
    EXPECT_FALSE(ParseAdLibSound(Bytes(22)));
    EXPECT_EQ(ParseAdLibSound(Bytes(23))->Steps.size(), 0u);
}

// Makes 86 zero bytes with the name at the front. The name must not be longer than that, because
// std::copy does not check the room.
Bytes Trailer(const std::string& name) {
    Bytes t(86, 0);
    std::copy(name.begin(), name.end(), t.begin());
    return t;
}

TEST(AudioChunks, ImfEventsDelaysAndName) {
    Bytes chunk;
    Put(chunk, 10, 2);  // two whole events and half of a third
    chunk.insert(chunk.end(), {0xB0, 0x31, 0x10, 0x00, 0xA0, 0x98, 0x00, 0x01, 0x43, 0x00});
    // These two bytes stand between the events and the trailer. The name then starts at byte 14 of
    // 100, which is 86 bytes before the end of the chunk.
    chunk.insert(chunk.end(), {1, 0});
    const Bytes trailer = Trailer("CORNER");
    chunk.insert(chunk.end(), trailer.begin(), trailer.end());
    auto m = ParseImfMusic(chunk);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Events.size(), 2u);
    EXPECT_EQ(m->Events[1].Register, 0xA0);
    EXPECT_EQ(m->Events[1].Value, 0x98);
    // The delay is stored low byte first, so 00 01 is 0x100. Ticks is the sum of the delays: 0x10
    // + 0x100 = 0x110.
    EXPECT_EQ(m->Events[1].Delay, 0x100);
    EXPECT_EQ(m->Ticks, 0x110u);
    EXPECT_EQ(m->Name, "CORNER");

    chunk.resize(2 + 10 + 85);  // too short for a trailer
    EXPECT_EQ(ParseImfMusic(chunk)->Name, "");
}

TEST(AudioChunks, ImfLengthBeyondTheChunkAndOddNames) {
    Bytes chunk;
    // The length claims 65535 bytes but only six follow. They hold one whole event of four bytes,
    // with delay 3, and the two left over are dropped.
    Put(chunk, 0xFFFF, 2);
    chunk.insert(chunk.end(), {1, 2, 3, 0, 4, 5});
    auto m = ParseImfMusic(chunk);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Events.size(), 1u);
    EXPECT_EQ(m->Ticks, 3u);
    EXPECT_FALSE(ParseImfMusic(Bytes{7}));

    Bytes empty = {0, 0};
    Bytes trailer = Trailer("ABCDEFGHIJKLMNOPQRS");  // runs past the 16-byte field
    empty.insert(empty.end(), trailer.begin(), trailer.end());
    EXPECT_EQ(ParseImfMusic(empty)->Name, "ABCDEFGHIJKLMNOP");
    // Byte 3 is the second character of the name, after the two length bytes and the first letter.
    empty[3] = 0x01;
    EXPECT_EQ(ParseImfMusic(empty)->Name, "") << "a field with control bytes holds no name";
}

TEST(AudioChunks, SharewareSectionsAndSongs) {
    REQUIRE_SHAREWARE();
    Bytes head, audiot;
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "AUDIOHED.WL1", head));
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "AUDIOT.WL1", audiot));
    const auto chunks = ReadAudiotChunks(ReadAudiohed(head), audiot);
    std::vector<bool> tagged;
    for (const Bytes& c : chunks)
        tagged.push_back(EndsWithIdTag(c));
    const std::vector<K> kinds = KindsFromTags(tagged);
    ASSERT_EQ(kinds.size(), 288u);
    // The first three sections have 87 chunks each, 0 to 86, 87 to 173 and 174 to 260. Music takes
    // the remaining 27, and the checks stand on both sides of each border.
    EXPECT_EQ(kinds[86], K::PcSpeaker);
    EXPECT_EQ(kinds[87], K::AdLib);
    EXPECT_EQ(kinds[173], K::AdLib);
    EXPECT_EQ(kinds[174], K::Digitized);
    EXPECT_EQ(kinds[260], K::Digitized);
    EXPECT_EQ(kinds[261], K::Music);
    EXPECT_EQ(kinds[287], K::Music);

    const auto corner = ParseImfMusic(chunks[261]);
    EXPECT_EQ(corner->Name, "CORNER");
    EXPECT_EQ(corner->Events.size(), 7456u / 4);
    EXPECT_EQ(corner->Ticks, 42893u);
    const auto dungeon = ParseImfMusic(chunks[262]);
    EXPECT_EQ(dungeon->Name, "DUNGEON");
    // A song without events still has its name, which comes from the trailer and not from the
    // event data.
    EXPECT_TRUE(dungeon->Events.empty());
}

}  // namespace
