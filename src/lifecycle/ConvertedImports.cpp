// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/ConvertedImports.h"

#include <algorithm>
#include <cstdio>

#include "formats/AudioChunks.h"
#include "formats/ImfImport.h"
#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/SoundFiles.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "resources/EChunk.h"
#include "resources/VgaPicture.h"
#include "resources/WavFiles.h"

namespace {

// Brings images, sounds and IMF songs from outside into the connected game. Images and sounds take
// two steps: a load function turns the file into a bitmap or samples without touching the game,
// then an apply function puts these into a picture or chunk and raises the family's changed flag.
// ImportImfMusic does both in one call. Refusals made here show their message and return false in
// one expression. Manager, G and, for images, the palette in G must exist, so a game has to be
// connected.
bool Refuse(const std::string& text, const char* title) {
    platform::ShowMessage(text, title, platform::MsgIcon::Error);
    return false;
}

}  // namespace

EVGABmp* PictureOfChunk(int chunk) {
    int number = 1;
    for (const VCT& row : Manager->Vga.ChunkRows()) {
        // The first row counts as chunk 1, so chunk 17 is the 17th row. The kind is tested before
        // the cast, as rows of other kinds hold other objects.
        if (number++ == chunk)
            return row.kind == kVgaPicture ? static_cast<EVGABmp*>(row.object) : nullptr;
    }
    return nullptr;
}

EChunk* ChunkNumbered(int kind, int index) {
    const EVswapFamily& v = Manager->Vswap;
    // A kind that is neither wall nor sprite searches the digitized sounds. The match is on the
    // chunk's own `index`, not its place in the list, and the list keeps ownership of the chunk
    // returned.
    const ChunkList& list = kind == kChunkWall ? v.WallList : kind == kChunkSprite ? v.SpriteList : v.DigiList;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c->index == index; });
    return it == list.end() ? nullptr : it->get();
}

bool ApplyPictureBitmap(EVGABmp& picture, const QImage& bitmap) {
    // The 64K check runs before the picture is handed the bitmap, so a bitmap refused for its
    // compressed size leaves the picture as it was.
    if (!Manager->Vga.Check64K(bitmap))
        return Refuse(kPicture64KText, kPicture64KTitle);
    if (!picture.PushBitmapData(bitmap))
        return Refuse(kPictureSizeText, kBmpErrorTitle);
    G->SetVgaChanged(true);
    return true;
}

bool ApplyChunkBitmap(EChunk& chunk, const QImage& bitmap) {
    if (chunk.kind == kChunkSprite ? !ImportSpriteBitmap(bitmap, chunk) : !chunk.FromBitmap(bitmap))
        return false;
    G->SetVswapChanged(true);
    return true;
}

bool LoadImportImage(const std::string& path, ImageTarget target, TableChoice table,
                     const ImageConversionOptions& options, QImage& bitmap) {
    const GameColours colours{G->Palette->Rgb(), table};
    // A file that fits the BMP rules ends here whatever its loader returns: a failed load does not
    // fall through to the conversion, and `options` plays no part.
    if (FitsBmpRules(path, target))
        return target == ImageTarget::Picture ? LoadPictureBmp(path, bitmap, colours)
                                              : LoadChunkBmp(path, bitmap, colours, target == ImageTarget::Sprite);
    const QImage source = ReadAnyImage(path);
    if (source.isNull())
        return Refuse(kBmpUnreadableText, kBmpErrorTitle);
    ImageConversion converted = ConvertImage(source, target, colours.palette, options);
    if (converted.result.isNull())
        return Refuse(converted.problem, kBmpErrorTitle);
    bitmap = std::move(converted.result);
    return true;
}

std::string SoundTooLongText(std::size_t samples) {
    char text[200];
    std::snprintf(text, sizeof text, "\n\nThe converted sound lasts %.1f s (%zu samples); at 6896 Hz %.1f s fit.",
                  DigitizedSeconds(samples), samples, DigitizedSeconds(kMaxDigitizedSamples));
    return kWavImportRefusedText + std::string(text);
}

bool LoadImportSound(const std::string& path, const SoundConversionOptions& options,
                     std::vector<std::uint8_t>& samples) {
    WavFormat format;
    std::vector<std::uint8_t> data;
    // A WAV already in the sound format is taken unchanged. Any other file, a WAV that fails this
    // test included, is decoded from the path again and converted. `samples` is assigned only on
    // success, so after a refusal the caller still has its old content.
    if (ReadWavFile(path, format, data) == kWavOk && AcceptableSound(format, data.size())) {
        samples = std::move(data);
        return true;
    }
    DecodedAudio audio;
    std::string error;
    if (!ReadAudioFile(path, audio, error))
        return Refuse(std::string(kWavImportRefusedText) + "\n\n" + error, "Error");
    std::vector<std::uint8_t> converted = ConvertSound(audio, options);
    if (converted.empty())
        return Refuse(kWavImportRefusedText, "Error");
    // A sound that is too long is refused, not cut, and the message gives its length after
    // conversion.
    if (converted.size() > kMaxDigitizedSamples)
        return Refuse(SoundTooLongText(converted.size()), "Error");
    samples = std::move(converted);
    return true;
}

bool ApplySound(EChunk& sound, const std::vector<std::uint8_t>& samples) {
    if (samples.empty() || samples.size() > kMaxDigitizedSamples)
        return Refuse(SoundTooLongText(samples.size()), "Error");
    // The size is passed in 16 bits, so kMaxDigitizedSamples must not exceed 65535. The allocation
    // has to precede the copy, which writes into `data` without growing it.
    sound.AllocSize(static_cast<std::uint16_t>(samples.size()));
    std::copy(samples.begin(), samples.end(), sound.data.begin());
    G->SetVswapChanged(true);
    return true;
}

bool ImportImfMusic(std::size_t index, const std::string& path, std::string& name) {
    auto& list = Manager->Audiot.AudiotList;
    const std::vector<AudioKind> kinds = Manager->Audiot.ChunkKinds();
    // The kinds are empty when the file's section tags are missing, so every index is then
    // refused.
    if (index >= list.size() || index >= kinds.size() || kinds[index] != AudioKind::Music)
        return Refuse("AUDIOT chunk " + std::to_string(index) + " is no music chunk.", "Error");
    std::vector<std::uint8_t> file;
    if (!platform::ReadFileBytes(path, file))
        return Refuse("Cannot read \"" + path + "\".", "Error");
    std::string problem;
    const auto music = MusicChunkFromImf(file, problem);
    if (!music)
        return Refuse("Unable to import the IMF file: " + problem + ".", "Error");
    std::vector<std::uint8_t> chunk = music->chunk;
    // The tag that ends a section stays, so that the kinds of the chunks after it stay too.
    if (EndsWithIdTag(list[index]->Data()) && !EndsWithIdTag(chunk))
        chunk.insert(chunk.end(), {'!', 'I', 'D', '!'});
    list[index]->LoadChunk(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
    name = music->name;
    G->SetAudiotChanged(true);
    return true;
}
