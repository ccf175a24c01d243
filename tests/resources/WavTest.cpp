// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files: the RIFF reader in any chunk order, the writer's layout, and the import rules.
#include <gtest/gtest.h>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/SoundFiles.h"
#include "resources/WavFile.h"
#include "support/VswapFixture.h"

namespace {

Bytes Chunk(const char* id, const Bytes& content) {
    Bytes b(id, id + 4);
    Put32(b, static_cast<std::uint32_t>(content.size()));
    b.insert(b.end(), content.begin(), content.end());
    if (content.size() % 2)
        b.push_back(0);
    return b;
}

Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint32_t avg, std::uint16_t align,
          std::uint16_t bits) {
    Bytes f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, avg);
    Put16(f, align);
    Put16(f, bits);
    return f;
}

Bytes SoundFmt() { return Fmt(1, 1, 6896, 6896, 1, 8); }

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

Bytes Samples(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return b;
}

TEST(WavFile, WrittenLayoutWithPadByteForOddLengths) {
    TempDir dir;
    for (std::size_t n : {0u, 1u, 5u, 6u}) {
        SCOPED_TRACE(n);
        const auto path = dir.path() / "out.wav";
        const Bytes samples = Samples(n);
        ASSERT_EQ(WriteWavFile(path.string(), SoundFormat(), samples.data(), n, static_cast<std::uint32_t>(n)), 0);
        const Bytes f = ReadBytes(path);
        ASSERT_EQ(f.size(), 56 + n + n % 2);
        EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
        EXPECT_EQ(U32(f, 4), 48 + n + n % 2);
        EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Bytes(f.begin() + 20, f.begin() + 36), SoundFmt());
        EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "fact");
        EXPECT_EQ(U32(f, 40), 4u);
        EXPECT_EQ(U32(f, 44), n);
        EXPECT_EQ(std::string(f.begin() + 48, f.begin() + 52), "data");
        EXPECT_EQ(U32(f, 52), n);
        EXPECT_EQ(Bytes(f.begin() + 56, f.begin() + 56 + static_cast<long>(n)), samples);
        if (n % 2) {
            EXPECT_EQ(f.back(), 0) << "one zero pad byte";
        }

        WavFormat format;
        format.Channels = 9;
        Bytes back;
        ASSERT_EQ(ReadWavFile(path.string(), format, back), 0);
        EXPECT_EQ(back, samples);
        EXPECT_EQ(format.Channels, 1);
    }
}

TEST(WavFile, ReaderFindsChunksInAnyOrderAndRefusesBrokenFiles) {
    const Bytes data = Samples(7);
    Bytes nonPcmFmt = Fmt(2, 1, 6896, 6896, 1, 8);
    Put16(nonPcmFmt, 3);
    nonPcmFmt.insert(nonPcmFmt.end(), {0xE1, 0xE2, 0xE3});
    Bytes cutData = Riff({Chunk("fmt ", SoundFmt()), Chunk("data", data)});
    cutData.resize(cutData.size() - 3);
    const Bytes fullFmt = SoundFmt();
    const Bytes shortFmt(fullFmt.begin(), fullFmt.begin() + 14);
    Bytes bigFmt = SoundFmt();
    bigFmt.insert(bigFmt.end(), {0, 0, 0, 0});
    struct Case {
        const char* name;
        Bytes file;
        bool ok;
        Bytes extra;
    } cases[] = {
        {"fmt then data", Riff({Chunk("fmt ", SoundFmt()), Chunk("data", data)}), true, {}},
        {"data first", Riff({Chunk("data", data), Chunk("fmt ", SoundFmt())}), true, {}},
        {"odd chunk before both", Riff({Chunk("LIST", Bytes(3, 'x')), Chunk("data", data), Chunk("fmt ", SoundFmt())}), true, {}},
        {"fmt longer than 16", Riff({Chunk("fmt ", bigFmt), Chunk("data", data)}), true, {}},
        {"non-PCM with extra bytes", Riff({Chunk("fmt ", nonPcmFmt), Chunk("data", data)}), true, {0xE1, 0xE2, 0xE3}},
        {"no fmt", Riff({Chunk("data", data)}), false, {}},
        {"no data", Riff({Chunk("fmt ", SoundFmt())}), false, {}},
        {"fmt of 14 bytes", Riff({Chunk("fmt ", shortFmt), Chunk("data", data)}), false, {}},
        {"data cut short", cutData, false, {}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, {}},
        {"not WAVE", Chunk("RIFF", Bytes{'A', 'V', 'I', ' '}), false, {}},
        {"empty file", {}, false, {}},
    };
    TempDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto path = dir.path() / "in.wav";
        WriteBytes(path, k.file);
        WavFormat format;
        format.Channels = 42;
        Bytes read = {1};
        const int result = ReadWavFile(path.string(), format, read);
        EXPECT_EQ(result == 0, k.ok) << "result " << result;
        if (k.ok) {
            EXPECT_EQ(read, data);
            EXPECT_EQ(format.Extra, k.extra);
        } else {
            EXPECT_EQ(read, Bytes{1});
            EXPECT_EQ(format.Channels, 42);
        }
    }
    WavFormat format;
    Bytes read;
    EXPECT_NE(ReadWavFile((dir.path() / "missing.wav").string(), format, read), 0);
}

class WavImport : public ::testing::Test {
protected:
    void SetUp() override {
        auto sound = std::make_unique<EChunk>();
        sound->kind = kChunkSound;
        sound->AllocSize(3);
        sound->data = {10, 20, 30};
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
        const Bytes before = Current().data;
        Bytes fmt = k.fmt;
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
    EXPECT_EQ(ReadBytes(path).size(), 56u + 4098u);
    Manager->Vswap.DigiList[0]->AllocSize(1);
    ASSERT_TRUE(ImportWav(path.string()));
    EXPECT_EQ(Current().data, Samples(4097));

    EXPECT_FALSE(ExportWav((dir.path() / "no-such-folder" / "x.wav").string()));
    ASSERT_FALSE(session.Messages().shown.empty());
    EXPECT_EQ(session.Messages().shown.back().text, kWavExportFailedText);
}

}  // namespace
