#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"

namespace engine {

// Loaded assets of one kind by resource path, for the current content folder (a change
// of folder forgets them). Misses and failures are kept as null, so each costs one try;
// a failure is logged once as an error and fails the run.
template <class T>
class ResourceCache {
public:
    // `load(resourcePath)` returns the asset, null when there is none, or throws.
    template <class Load>
    std::shared_ptr<const T> Get(std::string_view resourcePath, std::string_view failureMessage, Load&& load)
    {
        if (_root != Resources::GetContentRoot()) {
            _items.clear();
            _root = Resources::GetContentRoot();
        }
        std::string key(resourcePath);
        if (auto it = _items.find(key); it != _items.end()) return it->second;
        std::shared_ptr<const T> item;
        try {
            item = load(key);
        } catch (const std::exception& e) {
            Log::Error(std::string(failureMessage) + e.what());
            Application::ReportRunFailure();
        }
        _items[key] = item;
        return item;
    }
    void Clear() { _items.clear(); }

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, std::shared_ptr<const T>> _items;
};

} // namespace engine
