// Templates and scenes are outside data: any text either builds a tree of objects or is
// refused with an error, and the loading log stays quiet. Nested "template" paths reach
// the shipped templates.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/Log.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto runtime = [] {
        engine::Log::SetEchoToStandardError(false);
        return std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>());
    }();
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    try {
        if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
            std::vector<const nlohmann::json*> roots;
            for (const auto& o : j["objects"]) roots.push_back(&o);
            engine::TemplateLoader::Build(roots, "fuzz.json", false);
        } else {
            engine::TemplateLoader::Build({&j}, "fuzz.json", true);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
