#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

// Builds object trees from data. A node:
//   {"name": "...", "tag": "...", "layer": 0, "active": true, "position": [x, y, z],
//    "rotation": degrees, "scale": [x, y, z], "components": [{"type": "Name", "enabled": true,
//    <settings>}], "children": [nodes], "template": "resource/path"}
// A node with "template" starts as a copy of that template; its other members override the
// copy, and a listed component whose type the copy has already sets that component's
// settings. Object references are paths: in a template "." is the root and "A/B" a
// descendant; in a scene the first name is a root object.
// Every fault throws DataError naming the file and the field. MAX_DEPTH bounds the nesting
// across the chain of templates that include each other, not per file.
class TemplateLoader {
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr size_t MAX_NODES = 200000;

    static std::unique_ptr<GameObject> LoadTemplate(const std::filesystem::path& file);
    // A scene file: {"objects": [nodes]}.
    static std::vector<std::unique_ptr<GameObject>> LoadScene(const std::filesystem::path& file);
    static std::vector<std::unique_ptr<GameObject>> Build(const std::vector<const nlohmann::json*>& roots,
                                                          const std::string& fileLabel, bool singleRoot);

private:
    static nlohmann::json Parse(const std::filesystem::path& file);
};

} // namespace engine
