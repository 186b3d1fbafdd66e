/*
 * Rebuilds the share folder from scratch, puts the optional file and the message text into it and
 * opens it on the desktop. Only a folder that cannot be made stops the process; later failures are
 * logged and the remaining steps still run.
 */
#include "platform/services/DesktopShareService.h"

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/ProcessLauncher.h"
#include "platform/serial/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

fs::path DesktopShareService::Folder() { return Application::TemporaryCachePath() / FOLDER_NAME; }

void DesktopShareService::Share(const ShareRequest& request)
{
    // Made absolute because the path is also handed to another program.
    const fs::path folder = fs::absolute(Folder());
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Warning("Cannot share: folder " + folder.string() + " not made: " + ec.message());
        return;
    }
    if (!request.file.empty()) {
        // Only the file's name is kept, so the copy lands directly in the folder whatever
        // directory it came from.
        fs::copy_file(request.file, folder / request.file.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) Log::Warning("Shared file " + request.file.string() + " not copied: " + ec.message());
    }
    const std::string text = request.subject + "\n\n" + request.text + "\n";
    try {
        ReplaceFileAtomically(folder / TEXT_FILE_NAME, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Shared text not written: ") + e.what());
    }
    Log::Message("Shared \"" + request.subject + "\" into " + folder.string());
    if (std::string error = ProcessLauncher::Launch({"xdg-open", folder.string()}); !error.empty())
        Log::Warning("Cannot open " + folder.string() + ": " + error);
}

} // namespace engine
