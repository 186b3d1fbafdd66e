/*
 * Condenses the state of a running game so that two sessions can be compared. Describe builds a
 * readable line from the main figures and the save file, while Fingerprint walks the whole object
 * tree and returns a single 64-bit number without touching the disk. Both include the state of the
 * random generator, so sessions that look alike but have drawn differently still come out
 * different.
 */
#include "harness/SessionDigest.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <cstdio>

#include "core/GameDataFormat.h"
#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "harness/MonkeyScript.h"
#include "platform/app/Application.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/Random.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Runtime.h"
#include "player/PlayerControllerScript.h"

namespace {
// FNV-1a: enough to tell two states apart.
struct Fnv {
    uint64_t value = 14695981039346656037ull;
    void Mix(const void* data, size_t size)
    {
        // Each byte is folded in before the multiplication, so the order of the calls matters as
        // much as the values.
        for (size_t i = 0; i < size; ++i) value = (value ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
    }
    template <class T>
    void Mix(T plain)
    {
        // Hashes the raw bytes, so the width of the type counts, and 0.0f and -0.0f differ
        // although they compare equal. A type with padding must not be passed, as its unused bytes
        // are undefined.
        Mix(&plain, sizeof plain);
    }
};

// Far above any save file; a larger one is described as unreadable.
constexpr size_t MAX_SAVE_BYTES = 16 * 1024 * 1024;

std::string SaveFingerprint()
{
    const auto read = engine::BoundedFile::Read(
        engine::Application::PersistentDataPath().string() + LocalizationScript::GAME_DATA_FILE_NAME, MAX_SAVE_BYTES);
    if (!read.bytes) return "none";
    GameDataScript data;
    // Decode reports damaged data by throwing; a broken save then still yields a word for the line
    // instead of ending the session.
    try {
        const auto* bytes = reinterpret_cast<const uint8_t*>(read.bytes->data());
        data = GameDataFormat::Decode({bytes, read.bytes->size()});
    } catch (const std::exception&) {
        return "unreadable";
    }
    // Everything but the moment the ad bonus ends, which is wall-clock time and so differs
    // between a session and its replay.
    Fnv hash;
    // Widens every value to 64 bits, so the hash does not depend on the types the getters return.
    auto mix = [&hash](int64_t value) { hash.Mix(value); };
    for (int32_t status : data.LevelsStatusArrayData().value_or(std::vector<int32_t>{})) mix(status);
    mix(data.WasGameRatedInGooglePlayStore());
    // Volumes are compared in thousandths: 0.7 and 0.7004 both give 700.
    mix(static_cast<int64_t>(std::lround(data.MusicVolume() * 1000.0f)));
    mix(static_cast<int64_t>(std::lround(data.SoundEffectsVolume() * 1000.0f)));
    char text[40];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value));
    return text;
}
} // namespace

std::string SessionDigest::Describe(const engine::Runtime& runtime)
{
    std::string text = "scene " + engine::SceneManager::Get().GetActiveSceneName();
    if (const auto* gm = runtime.FindObjectOfType<GameManagerScript>()) {
        text += ", level " + std::to_string(gm->currentSceneNumber) + ", awards " + std::to_string(gm->collectedAwardsAmount) +
            ", level points " + std::to_string(gm->levelPointsAmount) + ", points " + std::to_string(gm->totalPointsAmount);
    }
    // In a scene without the vehicle, place and health are simply left out of the line.
    if (const engine::GameObject* body = runtime.Find(PlayerControllerScript::PLAYER_BODY)) {
        const engine::Vector3 at = body->GetTransform().GetPosition();
        char place[96];
        std::snprintf(place, sizeof place, ", vehicle at (%.4f, %.4f)", static_cast<double>(at.x), static_cast<double>(at.y));
        text += place;
        if (const auto* player = runtime.FindObjectOfType<PlayerControllerScript>()) {
            std::snprintf(place, sizeof place, ", health %.3f", static_cast<double>(player->playerHealth));
            text += place;
        }
    }
    char random[32];
    std::snprintf(random, sizeof random, ", random %08x", engine::Random::StateFingerprint());
    return text + random + ", save " + SaveFingerprint();
}

uint64_t SessionDigest::Fingerprint(const engine::Runtime& runtime)
{
    Fnv hash;
    for (const auto& root : runtime.GetRoots()) {
        // A replay runs without the monkey, so its object would make every comparison with the
        // recorded session fail.
        if (root->GetComponent<MonkeyScript>()) continue;
        root->VisitSubtree(true, [&hash](const engine::GameObject& o) {
            const engine::Transform& t = o.GetTransform();
            const engine::Vector3 at = t.GetPosition();
            hash.Mix(o.name.data(), o.name.size());
            hash.Mix(o.GetActiveSelf());
            // The exact bits go in, whereas Describe rounds to four decimals, so a tiny drift can
            // show here while the line still matches.
            hash.Mix(at.x);
            hash.Mix(at.y);
            hash.Mix(at.z);
            hash.Mix(t.GetRotation());
            return true;
        });
    }
    if (const auto* gm = runtime.FindObjectOfType<GameManagerScript>()) {
        hash.Mix(gm->collectedAwardsAmount);
        hash.Mix(gm->levelPointsAmount);
        hash.Mix(gm->totalPointsAmount);
    }
    if (const auto* player = runtime.FindObjectOfType<PlayerControllerScript>()) hash.Mix(player->playerHealth);
    hash.Mix(engine::Random::StateFingerprint());
    return hash.value;
}
