#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using RemoteConfigValue = std::variant<std::string, int64_t, double, bool>;
using RemoteConfigValues = std::map<std::string, RemoteConfigValue, std::less<>>;

struct RemoteConfigResponse {
    bool success = false;
    std::string error;
};

// Key/value settings fetched from outside the game. A fetch replaces the values when it
// succeeds and keeps the previous ones when it fails; either way every registered handler
// is told, on the game thread. Readers get the default unless the key holds a value of
// the asked type.
class RemoteConfigService {
public:
    using Handler = std::function<void(const RemoteConfigResponse&)>;

    virtual ~RemoteConfigService() = default;

    // One handler per owner: adding again for the same owner replaces it.
    void AddFetchCompletedHandler(const void* owner, Handler handler);
    void RemoveFetchCompletedHandler(const void* owner);
    size_t HandlerCount() const { return _handlers.size(); }
    virtual void FetchConfigs() = 0;

    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    const RemoteConfigValues& Values() const { return _values; }
    // Whether any fetch of this run has succeeded (an answer, or the kept last answer):
    // without one the values are only the defaults.
    bool HasAnswer() const { return _answered; }

protected:
    // Applies a fetch result and calls the handlers.
    void CompleteFetch(const RemoteConfigResponse& response, RemoteConfigValues values);

private:
    std::vector<std::pair<const void*, Handler>> _handlers;
    RemoteConfigValues _values;
    bool _answered = false;
};

} // namespace engine
