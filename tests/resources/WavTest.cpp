// SPDX-License-Identifier: GPL-3.0-or-later
// WAV import into and export from the current sound: the import rules and the round trip.
#include <gtest/gtest.h>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/SoundFiles.h"
#include "resources/WavFiles.h"
#include "support/RiffBytes.h"
#include "support/VswapFixture.h"

namespace {

using riff::Chunk;
using riff::Fmt;
using riff::Riff;
using riff::Samples;
using riff::SoundFmt;

// Imports WAV files into the current sound and exports it again, checking sound, change flag and
// message boxes together. SetUp puts one sound in the global Manager's list and selects it through
// G; ImportWav and ExportWav are given only a path and work on that sound, which Current() reads
// back. An accepted import replaces the bytes and sets the flag, while a refused one changes
// neither and shows one box.
class WavImport : public ::testing::Test {
protected:
    void SetUp() override {
        auto sound = std::make_unique<EChunk>();
        sound->kind = kChunkSound;
        // Sized first and then filled with the same number of bytes, so that size and data agree.
        sound->AllocSize(3);
        sound->data = {10, 20, 30};
        // Differs from the sound's position in the list, which is 0 and is what SoundIndex
        // selects.
        sound->index = 4;
        Manager->Vswap.DigiList.push_back(std::move(sound));
        G->SoundIndex = 0;
        G->SoundMax = 0;
    }
    const EChunk& Current() { return *Manager->Vswap.DigiList[0]; }

    VswapSession session;
    TempDir dir;
};

TEST_F(WavImport, AcceptanceRules) {
    struct Case {
        const char* name;
        Bytes fmt;
        std::size_t length;
        bool accepted;
    } cases[] = {
        {"65535 bytes", SoundFmt(), 65535, true},
        {"empty data", SoundFmt(), 0, true},
        {"format tag not tested", Fmt(3, 1, 6896, 6896, 1, 8), 10, true},
        {"65536 bytes", SoundFmt(), 65536, false},
        {"16-bit", Fmt(1, 1, 6896, 13792, 2, 16), 10, false},
        {"stereo", Fmt(1, 2, 6896, 13792, 2, 8), 10, false},
        {"11025 Hz", Fmt(1, 1, 11025, 11025, 1, 8), 10, false},
        {"block align 2", Fmt(1, 1, 6896, 6896, 2, 8), 10, false},
        {"bytes per second", Fmt(1, 1, 6896, 6897, 1, 8), 10, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        G->SetChanged(false);
        session.Messages().shown.clear();
        // A copy, since an import replaces the data. From the fourth case on it holds the 10
        // samples of the last accepted one.
        const Bytes before = Current().data;
        Bytes fmt = k.fmt;
        // Tags other than 1 carry the size of extra format data after the basic fields; just the
        // case with tag 3 comes here.
        if (U16(fmt, 0) != 1)
            Put16(fmt, 0);  // no extra format bytes
        const auto path = dir.path() / "in.wav";
        WriteBytes(path, Riff({Chunk("fmt ", fmt), Chunk("data", Samples(k.length))}));
        EXPECT_EQ(ImportWav(path.string()), k.accepted);
        EXPECT_EQ(G->VswapChanged(), k.accepted);
        if (k.accepted) {
            EXPECT_EQ(Current().data, Samples(k.length));
            EXPECT_EQ(Current().length, k.length);
            EXPECT_EQ(Current().isEmpty, k.length == 0);
            EXPECT_TRUE(session.Messages().shown.empty());
        } else {
            EXPECT_EQ(Current().data, before);
            ASSERT_EQ(session.Messages().shown.size(), 1u);
            EXPECT_EQ(session.Messages().shown[0].text, kWavImportRefusedText);
            EXPECT_EQ(session.Messages().shown[0].title, "Error");
            EXPECT_EQ(session.Messages().shown[0].icon, platform::MsgIcon::Error);
        }
    }
}

TEST_F(WavImport, ExportThenImportGivesTheSameBytes) {
    Manager->Vswap.DigiList[0]->AllocSize(4097);
    Manager->Vswap.DigiList[0]->data = Samples(4097);
    const auto path = dir.path() / "sound.wav";
    ASSERT_TRUE(ExportWav(path.string()));
    // 56 bytes besides the samples, and 4097 is odd, so one padding byte is added: 4154 in all.
    EXPECT_EQ(ReadBytes(path).size(), 56u + 4098u);
    // Shrinks the sound so that the check below passes only if the import restores it.
    Manager->Vswap.DigiList[0]->AllocSize(1);
    ASSERT_TRUE(ImportWav(path.string()));
    EXPECT_EQ(Current().data, Samples(4097));

    EXPECT_FALSE(ExportWav((dir.path() / "no-such-folder" / "x.wav").string()));
    ASSERT_FALSE(session.Messages().shown.empty());
    EXPECT_EQ(session.Messages().shown.back().text, kWavExportFailedText);
}

TEST(WavFiles, UnreadableAndUnwritablePathsGiveTheirResults) {
    TempDir dir;
    WavFormat format;
    // A marker byte: a file that cannot be opened must leave the buffer alone.
    Bytes read = {1};
    EXPECT_EQ(ReadWavFile((dir.path() / "missing.wav").string(), format, read), kWavCannotOpen);
    EXPECT_EQ(read, Bytes{1});
    // A regular file, used as a folder below so that creating out.wav in it fails.
    WriteBytes(dir.path() / "file", Bytes{0});
    const Bytes samples = Samples(3);
    EXPECT_EQ(WriteWavFile((dir.path() / "file" / "out.wav").string(), SoundFormat(), samples.data(), 3, 3),
              kWavCannotWrite);
    const std::int16_t pcm[] = {1, 2};
    EXPECT_EQ(WriteWav16((dir.path() / "file" / "out.wav").string(), pcm, 2, 22050), kWavCannotWrite);
}

}  // namespace
