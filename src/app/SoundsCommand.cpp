/*
 * Writes one WAV file for each game sound into the chosen folder and stops at the first failure,
 * leaving the files already written in place.
 */
#include "app/SoundsCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "flow/SoundBank.h"
#include "platform/audio/WavWriter.h"

namespace app {

int RunSoundsCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const fs::path dir(commandLine.out);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // This check alone decides: it accepts a folder that already existed and catches one that
    // could not be created.
    if (!fs::is_directory(dir, ec)) {
        err << "blockwreck: '" << Printable(dir.string()) << "' is not a folder that can be written\n";
        return 2;
    }
    for (int i = 0; i < game::kGameSoundCount; ++i) {
        // Relies on the GameSound values running from 0 without gaps.
        const auto sound = static_cast<game::GameSound>(i);
        const fs::path file = dir / (std::string(game::SoundBank::Info(sound).name) + ".wav");
        std::string error;
        if (!engine::WavWriter::Write(file, game::SoundBank::Make(sound), error)) {
            err << "blockwreck: " << error << '\n';
            return 2;
        }
    }
    out << "Wrote " << game::kGameSoundCount << " sounds to " << dir.string() << '\n';
    return 0;
}

}  // namespace app
