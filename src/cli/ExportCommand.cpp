// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli export: every level, picture, wall, sprite, sound and chunk as files.
#include <filesystem>
#include <functional>
#include <optional>

#include "cli/AudiotExport.h"
#include "cli/CommandSupport.h"
#include "cli/ExportBudget.h"
#include "cli/LevelExport.h"
#include "cli/VgaExport.h"
#include "cli/VswapExport.h"
#include "lifecycle/EManager.h"
#include "platform/ParallelFor.h"

namespace {

// Checks the arguments, connects the game folder and runs four export stages in a fixed order,
// ending at the first one that fails. A stage reports failure by returning a text, and an empty
// text means success. Three of the stages share one byte budget sized from the game files, so what
// an earlier stage writes leaves less for the later ones.
int Run(const Arguments& args) {
    // Has() keeps a missing option, which means one thread per hardware worker, apart from an
    // unreadable count, which gives no value and is refused below together with 0.
    const std::optional<int> jobs = args.Has("jobs") ? args.Count("jobs")
                                                     : static_cast<int>(platform::HardwareWorkers());
    if (!jobs || *jobs < 1)
        return UsageError(args.command(), "--jobs needs a thread count from 1 to 999");
    if (!TablesUsable("export"))
        return kExitFailure;
    if (!ConnectFolder(args, true))
        return kExitNotConnected;
    const std::string& out = args.Operand(1);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // The error from create_directories() is not consulted: a folder that already existed serves
    // as well as a new one, so the test is whether it is there now.
    if (!std::filesystem::is_directory(out))
        return Fail("cannot create the folder '" + out + "'");
    const bool renderAudio = args.Has("render-audio");
    std::uint64_t gameBytes = 0;
    // A file whose size cannot be read adds nothing, which makes the budget smaller, not larger.
    for (const std::filesystem::path& file : Manager->Folder.AllGameFiles())
        if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec)
            gameBytes += size;
    ExportBudget budget(gameBytes);  // the level files and the renderings have fixed bounds of their own
    // Nothing runs while the table is built; the loop below calls the stages. The lambdas hold
    // references to `out`, `budget` and `jobs`, so these have to outlive the table.
    const struct {
        const char* what;
        std::function<std::string()> run;
    } stages[] = {
        {"walls, sprites and digitized sounds", [&] { return ExportVswap(out, &budget); }},
        {"pictures, fonts, end screens, texts and demos", [&] { return ExportVga(out, &budget); }},
        {"levels", [&] { return ExportLevels(out); }},
        {renderAudio ? "AUDIOT chunks and their renderings" : "AUDIOT chunks",
         [&] { return ExportAudiot(out, renderAudio, static_cast<unsigned>(*jobs), &budget); }},
    };
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        // The index starts at 0 and the text at 1, so the first stage shows "(1 of 4)".
        Progress().Show("exporting " + std::string(stages[i].what) + " (" + std::to_string(i + 1) + " of " +
                        std::to_string(std::size(stages)) + ")");
        if (const std::string error = stages[i].run(); !error.empty())
            return Fail(error);
    }
    Progress().Clear();
    return kExitSuccess;
}

}  // namespace

const Command& ExportCommand() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Command command{
        "export",
        "GAMEDIR OUTDIR [--user-defined LEVELS EXT] [--render-audio [--jobs N]]",
        "Connects to GAMEDIR and writes every level (level file and map image), wall, sprite and\n"
        "VGAGRAPH picture (BMP), digitized sound (WAV), font (WSF), end screen (RSD and PNG),\n"
        "end-art and text (TXT), demo, palette and AUDIOT chunk (raw) into OUTDIR, which is\n"
        "created when missing.\n",
        {UserDefinedOption(), Option("render-audio", "add a WAV rendering of every AUDIOT sound and song"),
         Option("jobs", "render on N threads (default: one per hardware thread)", "N")},
        {"GAMEDIR", "OUTDIR"},
        Run,
    };
    return command;
}
