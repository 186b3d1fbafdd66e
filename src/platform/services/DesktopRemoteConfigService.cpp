#include "platform/services/DesktopRemoteConfigService.h"

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/BoundedFile.h"
#include "platform/services/MainThreadQueue.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<RemoteConfigValues> DesktopRemoteConfigService::Parse(std::string_view text, std::string& error)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "the top level must be an object";
        return std::nullopt;
    }
    if (document.size() > MAX_KEYS) {
        error = "more than " + std::to_string(MAX_KEYS) + " keys";
        return std::nullopt;
    }
    RemoteConfigValues values;
    for (const auto& [key, value] : document.items()) {
        if (key.empty() || key.size() > MAX_KEY_LENGTH) {
            error = "a key is empty or longer than " + std::to_string(MAX_KEY_LENGTH) + " characters";
            return std::nullopt;
        }
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > MAX_STRING_LENGTH) {
                error = "the value of \"" + key + "\" is too long";
                return std::nullopt;
            }
            values.emplace(key, text);
        } else if (value.is_boolean()) {
            values.emplace(key, value.get<bool>());
        } else if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX)) {
            values.emplace(key, value.get<int64_t>());
        } else if (value.is_number()) {
            values.emplace(key, value.get<double>());
        } else {
            error = "the value of \"" + key + "\" must be a string, a number or a boolean";
            return std::nullopt;
        }
    }
    return values;
}

void DesktopRemoteConfigService::FetchConfigs()
{
    const std::filesystem::path file = Application::PersistentDataPath() / FILE_NAME;
    RemoteConfigResponse response;
    RemoteConfigValues values;
    // Having no file is the normal case on a desktop; anything else is worth a line.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        response.error = file.string() + ": no such file";
    } else {
        const BoundedFile::Result read = BoundedFile::Read(file, MAX_FILE_BYTES);
        if (!read.bytes) {
            response.error = read.error;
        } else if (auto parsed = Parse(*read.bytes, response.error)) {
            response.success = true;
            values = std::move(*parsed);
        } else {
            response.error = file.string() + ": " + response.error;
        }
        if (!response.success) Log::Warning("Remote configuration not read: " + response.error);
    }
    MainThreadQueue::PostAfter(0.0, _alive, [this, response, values = std::move(values)]() mutable {
        CompleteFetch(response, std::move(values));
    });
}

} // namespace engine
