/*
 * Holds the current settings and the handlers waiting for them. CompleteFetch stores the new
 * values before it calls any handler, so handlers can already read them through the getters. The
 * getters do not convert between types.
 */
#include "platform/services/RemoteConfigService.h"

#include <algorithm>
#include <limits>

namespace engine {

void RemoteConfigService::AddFetchCompletedHandler(const void* owner, Handler handler)
{
    // Removing first keeps one entry per owner; a replaced handler moves to the end of the calling
    // order.
    RemoveFetchCompletedHandler(owner);
    _handlers.emplace_back(owner, std::move(handler));
}

void RemoteConfigService::RemoveFetchCompletedHandler(const void* owner)
{
    std::erase_if(_handlers, [owner](const auto& entry) { return entry.first == owner; });
}

void RemoteConfigService::CompleteFetch(const RemoteConfigResponse& response, RemoteConfigValues values)
{
    if (response.success) {
        _values = std::move(values);
        _answered = true;
    }
    // A handler may add, replace or remove handlers; each owner registered before the
    // call is called with its current handler, if it still has one.
    std::vector<const void*> owners;
    for (const auto& entry : _handlers) owners.push_back(entry.first);
    for (const void* owner : owners) {
        auto it = std::find_if(_handlers.begin(), _handlers.end(), [owner](const auto& e) { return e.first == owner; });
        if (it == _handlers.end() || !it->second) continue;
        // Called through a copy, because the handler may remove or replace itself, which would
        // destroy the stored function while it runs.
        Handler handler = it->second;
        handler(response);
    }
}

std::string RemoteConfigService::GetString(std::string_view key, const std::string& defaultValue) const
{
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

int RemoteConfigService::GetInt(std::string_view key, int defaultValue) const
{
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<int64_t>(&it->second);
    // A number outside the range of int gives the default instead of being cut: 3000000000 does so
    // where int has 32 bits. A value stored as double, such as 3.0, also gives the default.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*value);
}

bool RemoteConfigService::GetBool(std::string_view key, bool defaultValue) const
{
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<bool>(&it->second);
    return value ? *value : defaultValue;
}

} // namespace engine
