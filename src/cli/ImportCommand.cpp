// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli import: one picture, wall, sprite, digitized sound or music from a file, converted
// as the editor's import converts it, then saved as "Save all" saves.
#include <QImage>
#include <iostream>

#include "cli/CommandSupport.h"
#include "lifecycle/ConvertedImports.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "resources/EChunk.h"
#include "resources/VgaPicture.h"

namespace {

// Replaces one piece of a connected game by a file's contents and saves only when that worked.
// Run() checks the kind and the index before it connects, picks the import by kind and turns its
// result into an exit code. The image and sound helpers find their target first, load the file
// into a local buffer and then apply it, so a refused file does not reach the target. An index is
// one to five decimal digits, which keeps the conversion within int and lets "017" mean 17; signs
// and spaces are refused.
std::optional<int> Number(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

bool ImportImage(const std::string& kind, int index, const std::string& file, const Arguments& args) {
    ImageConversionOptions options;
    // Without the two flags, colours are matched by the nearest method and an image of another
    // size is refused.
    options.method = args.Has("dither") ? ColourMethod::Dither : ColourMethod::Nearest;
    options.scale = args.Has("scale") ? ScaleMode::Smooth : ScaleMode::Refuse;
    if (kind == "picture") {
        // The index counts VGAGRAPH chunks, not pictures, so a number can exist and still give no
        // picture.
        EVGABmp* picture = PictureOfChunk(index);
        if (!picture) {
            Fail("VGAGRAPH chunk " + std::to_string(index) + " is no picture");
            return false;
        }
        QImage bitmap;
        // The && matters: the bitmap is applied only after it has loaded.
        return LoadImportImage(file, ImageTarget::Picture, TableChoice::Map, options, bitmap) &&
               ApplyPictureBitmap(*picture, bitmap);
    }
    // Pictures have returned above, and Run() sends just walls and sprites here otherwise, so
    // whatever is not a wall is a sprite.
    const bool wall = kind == "wall";
    EChunk* chunk = ChunkNumbered(wall ? kChunkWall : kChunkSprite, index);
    if (!chunk) {
        // The result of Fail() is not needed here; Run() makes the exit code from the false
        // returned next.
        Fail("there is no " + kind + " " + std::to_string(index));
        return false;
    }
    QImage bitmap;
    return LoadImportImage(file, wall ? ImageTarget::Wall : ImageTarget::Sprite, TableChoice::Map, options, bitmap) &&
           ApplyChunkBitmap(*chunk, bitmap);
}

bool ImportSound(int index, const std::string& file, const Arguments& args) {
    EChunk* sound = ChunkNumbered(kChunkSound, index);
    if (!sound) {
        Fail("there is no digitized sound " + std::to_string(index));
        return false;
    }
    std::vector<std::uint8_t> samples;
    // The braces build the sound options from the flag. As with images, the samples are applied
    // only if loading succeeded.
    return LoadImportSound(file, {args.Has("normalize")}, samples) && ApplySound(*sound, samples);
}

int Run(const Arguments& args) {
    const std::string& kind = args.Operand(1);
    const auto index = Number(args.Operand(2));
    const std::string& file = args.Operand(3);
    // An unknown kind has to stop here, because the last branch below would take it for a sprite.
    if (kind != "picture" && kind != "wall" && kind != "sprite" && kind != "sound" && kind != "music")
        return UsageError(args.command(), "unknown KIND '" + kind + "' (picture, wall, sprite, sound or music)");
    // The text is tested before the folder is connected, so a mistyped index costs no connect.
    // Whether the piece exists is found out later, by the import.
    if (!index)
        return UsageError(args.command(), "INDEX '" + args.Operand(2) + "' is not a number");
    if (!ConnectFolder(args, false))
        return kExitNotConnected;
    bool imported = false;
    if (kind == "sound") {
        imported = ImportSound(*index, file, args);
    } else if (kind == "music") {
        std::string name;
        imported = ImportImfMusic(static_cast<std::size_t>(*index), file, name);
        // The name is printed only if the import filled it in.
        if (imported && !name.empty())
            std::cout << "Imported the song \"" << name << "\"\n";
    } else {
        imported = ImportImage(kind, *index, file, args);
    }
    // Returning before SaveAll() is what makes this message true: whatever the import did in
    // memory, nothing has been written to the game files.
    if (!imported)
        return Fail("nothing was imported; the game files are unchanged");
    if (!Manager->SaveAll())
        return Fail("saving failed; the message above says what the game files now hold");
    // Reached only after a successful save, so the changed mark is not cleared while changes are
    // still unsaved.
    G->SetChanged(false);
    return 0;
}

}  // namespace

const Command& ImportCommand() {
    // Run() reads the operands by position, with GAMEDIR as 0, KIND as 1, INDEX as 2 and FILE as
    // 3, so the order of the names below has to match.
    static const Command command{
        "import",
        "GAMEDIR KIND INDEX FILE [--dither] [--scale] [--normalize] [--user-defined LEVELS EXT]",
        "Connects to GAMEDIR, replaces one piece by FILE and saves as \"Save all\" does. KIND is\n"
        "picture, wall, sprite, sound or music; INDEX the number in the piece's exported file name\n"
        "(picture_017.bmp: picture 17, the VGAGRAPH chunk; sound_005.wav: sound 5; audiot_261: music\n"
        "261). Pictures, walls and sprites come from any image Qt reads: an 8-bit BMP that fits is\n"
        "taken by its indexes (mapped by colour when its colour table is not the game palette), any\n"
        "other image is converted to the nearest game colours (sprites: alpha below 50 % is\n"
        "transparent). Sounds come from any file libsndfile reads, converted to 6896 Hz mono 8-bit;\n"
        "music from an IMF file. Exit 1, with the reason, when the file is refused; 3 when GAMEDIR\n"
        "cannot be connected.\n",
        {UserDefinedOption(), Option("dither", "pictures, walls, sprites: error-diffusion dithering"),
         Option("scale", "walls, sprites: scale another size to 64 x 64 instead of refusing it"),
         Option("normalize", "sounds: scale to the full 8-bit range")},
        {"GAMEDIR", "KIND", "INDEX", "FILE"},
        Run,
    };
    return command;
}
