#pragma once
#include "platform/services/ShareService.h"

#include <filesystem>
#include <string_view>

namespace engine {

// A desktop has no share sheet: the file and a text file with the subject and the message
// are put into a share folder of the cache, emptied first, and the folder is opened with
// the desktop's opener, so the player can pass them on with any program.
class DesktopShareService : public ShareService {
public:
    static constexpr std::string_view FOLDER_NAME = "share";
    static constexpr std::string_view TEXT_FILE_NAME = "message.txt";

    void Share(const ShareRequest& request) override;

    static std::filesystem::path Folder();
};

} // namespace engine
