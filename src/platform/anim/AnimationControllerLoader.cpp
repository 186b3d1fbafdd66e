/*
 * Turns the JSON text of an animation file into an AnimationController and shares the result by
 * resource path. Parse works from the states, with their tracks, keys and events, to the
 * parameters, the default state and the transitions, because the later parts name things that the
 * earlier ones define. Playback relies on what is checked here, such as tracks that have keys,
 * positive lengths and state names that exist, and doesn't check it again.
 */
#include "platform/anim/AnimationControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/app/Log.h"
#include "platform/assets/DataError.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonObjectReader.h"
#include "platform/assets/ResourceCache.h"
#include "platform/assets/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

const std::unordered_map<std::string, TrackProperty> PROPERTIES = {
    {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation}, {"scale", TrackProperty::Scale},
    {"color", TrackProperty::Color},       {"alpha", TrackProperty::Alpha},       {"sprite", TrackProperty::Sprite},
    {"active", TrackProperty::Active},
};

// Appends one key's value in the layout of the track's property, with unused elements at 0. The
// property must be set before the first key is read.
void ReadKeyValue(AnimationTrack& track, const json& value, JsonObjectReader& key, const std::string& field)
{
    const std::string& file = key.File();
    switch (track.property) {
    case TrackProperty::Position:
    case TrackProperty::Scale: {
        // Only x and y are kept; the animator leaves the target's own z as it is.
        Vector2 v = JsonFieldReader::ParseVector(value, file, field, false).XY();
        track.values.push_back({v.x, v.y, 0.0f, 0.0f});
        break;
    }
    case TrackProperty::Rotation:
        track.values.push_back({key.CheckNumber(value, "value", -1e6f, 1e6f), 0.0f, 0.0f, 0.0f});
        break;
    case TrackProperty::Alpha:
        track.values.push_back({key.CheckNumber(value, "value", 0.0f, 1.0f), 0.0f, 0.0f, 0.0f});
        break;
    case TrackProperty::Color: {
        Color c = JsonFieldReader::ParseColor(value, file, field);
        track.values.push_back({c.r, c.g, c.b, c.a});
        break;
    }
    case TrackProperty::Active:
        if (!value.is_boolean()) key.Fail("value", "expected true or false");
        track.values.push_back({value.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f});
        break;
    case TrackProperty::Sprite: {
        if (!value.is_string()) key.Fail("value", "expected a sprite's resource path");
        std::string path = value.get<std::string>();
        // The path's form is checked before the lookup, and the lookup happens at load time, so a
        // mistyped sprite fails here and not during playback.
        if (!Resources::IsSafeResourcePath(path)) key.Fail("value", "'" + path + "' is not a resource path");
        if (!Resources::AssetExists("sprite", path)) key.Fail("value", "no sprite at '" + path + "'");
        track.sprites.push_back(std::move(path));
        // An empty entry keeps values as long as times and sprites, so that one key index fits all
        // three.
        track.values.push_back({});
        break;
    }
    }
}

AnimationTrack ReadTrack(JsonObjectReader& reader, float length)
{
    AnimationTrack track;
    track.path = reader.String("path", false, 1024);
    // Read before the keys, because the property decides how their values are parsed.
    std::string property = reader.String("property", true);
    auto it = PROPERTIES.find(property);
    if (it == PROPERTIES.end()) reader.Fail("property", "unknown property '" + property + "'");
    track.property = it->second;
    const json& keys = reader.List("keys", AnimationControllerLoader::MAX_KEYS);
    // Sampling reads a key without testing for an empty list, so a track without keys must not get
    // through.
    if (keys.empty()) reader.Fail("keys", "needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        JsonObjectReader key(keys[i], reader.File(), reader.FieldName("keys[" + std::to_string(i) + "]"));
        float time = key.RequiredNumber("time", 0.0f, length);
        // StepIndex does a binary search, which needs sorted times. Equal times are allowed and
        // make a jump: with keys at 0, 1, 1 and 2, times just under 1 approach the first key at 1,
        // and time 1 itself takes the second.
        if (!track.times.empty() && time < track.times.back()) key.Fail("time", "keys must be in time order");
        track.times.push_back(time);
        ReadKeyValue(track, key.Required("value"), key, key.FieldName("value"));
        // Comes after the last member is read, because members nobody asked for count as unknown.
        key.Finish();
    }
    reader.Finish();
    return track;
}

AnimationState ReadState(JsonObjectReader& reader)
{
    AnimationState state;
    state.name = reader.RequiredName("name");
    state.length = reader.RequiredNumber("length", 0.0f, AnimationControllerLoader::MAX_LENGTH);
    // The range above lets 0 through, but playback divides by the length and takes remainders of
    // it.
    if (!(state.length > 0.0f)) reader.Fail("length", "expected a positive number of seconds");
    state.loop = reader.Bool("loop", false);
    state.speed = reader.Number("speed", 1.0f, 0.0f, AnimationControllerLoader::MAX_SPEED);
    // Can't be checked yet, as it may name a state further down the file; Parse does so once it
    // has them all.
    state.next = reader.String("next", false);
    const json& tracks = reader.List("tracks", AnimationControllerLoader::MAX_TRACKS);
    for (size_t i = 0; i < tracks.size(); ++i) {
        JsonObjectReader t(tracks[i], reader.File(), reader.FieldName("tracks[" + std::to_string(i) + "]"));
        state.tracks.push_back(ReadTrack(t, state.length));
    }
    const json& events = reader.List("events", AnimationControllerLoader::MAX_EVENTS);
    for (size_t i = 0; i < events.size(); ++i) {
        JsonObjectReader e(events[i], reader.File(), reader.FieldName("events[" + std::to_string(i) + "]"));
        AnimationEvent event;
        event.time = e.RequiredNumber("time", 0.0f, state.length);
        event.operation = e.RequiredName("operation");
        event.argument = e.String("argument", false, 4096);
        e.Finish();
        state.events.push_back(std::move(event));
    }
    // Events may stand in any order in the file, while playback sends them in stored order. The
    // stable sort keeps file order for equal times: A at 0.5, B at 0.2 and C at 0.5 become B, A,
    // C.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    reader.Finish();
    return state;
}

void CheckStateName(const AnimationController& c, JsonObjectReader& reader, const char* member, const std::string& name)
{
    if (!c.FindState(name)) reader.Fail(member, "no state named '" + name + "'");
}

} // namespace

std::shared_ptr<AnimationController> AnimationControllerLoader::Parse(std::string_view text, const std::string& file)
{
    json root = JsonObjectReader::Parse(text, file);
    auto controller = std::make_shared<AnimationController>();
    JsonObjectReader reader(root, file, "");
    const json& states = reader.List("states", MAX_STATES);
    if (states.empty()) reader.Fail("states", "needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        JsonObjectReader s(states[i], file, "states[" + std::to_string(i) + "]");
        AnimationState state = ReadState(s);
        // FindState returns the first match, so a second state of the same name could never be
        // reached.
        if (controller->FindState(state.name)) s.Fail("name", "a second state named '" + state.name + "'");
        controller->states.push_back(std::move(state));
    }
    // Waits until every state is in, so next may name a later state or the state itself.
    for (size_t i = 0; i < controller->states.size(); ++i) {
        const std::string& next = controller->states[i].next;
        if (!next.empty() && !controller->FindState(next))
            throw DataError(file, "states[" + std::to_string(i) + "].next", "no state named '" + next + "'");
    }
    // Without this member the list stays empty, and then any transition fails below, since each
    // must name a known parameter.
    if (const json* parameters = reader.Optional("parameters")) {
        if (!parameters->is_object()) reader.Fail("parameters", "expected an object of names and whole numbers");
        if (parameters->size() > MAX_PARAMETERS) reader.Fail("parameters", "too many parameters");
        for (auto it = parameters->begin(); it != parameters->end(); ++it)
            controller->parameters.emplace_back(it.key(), reader.CheckInteger(it.value(), "parameters." + it.key()));
    }
    std::string defaultState = reader.String("defaultState", false);
    if (!defaultState.empty()) {
        CheckStateName(*controller, reader, "defaultState", defaultState);
        // The states lie in one block, so the pointer difference is the index: the third state
        // gives 2. When no default is named, index 0 stands.
        controller->defaultState = static_cast<size_t>(controller->FindState(defaultState) - controller->states.data());
    }
    const json& transitions = reader.List("transitions", MAX_TRANSITIONS);
    for (size_t i = 0; i < transitions.size(); ++i) {
        JsonObjectReader t(transitions[i], file, "transitions[" + std::to_string(i) + "]");
        AnimationTransition transition;
        transition.from = t.String("from", false);
        if (!transition.from.empty()) CheckStateName(*controller, t, "from", transition.from);
        transition.parameter = t.RequiredName("parameter");
        if (!controller->HasParameter(transition.parameter))
            t.Fail("parameter", "no parameter named '" + transition.parameter + "'");
        transition.equals = t.Integer("equals");
        transition.to = t.RequiredName("to");
        // The animator dereferences the lookup of this name without a null test, so it must exist.
        CheckStateName(*controller, t, "to", transition.to);
        t.Finish();
        controller->transitions.push_back(std::move(transition));
    }
    reader.Finish();
    return controller;
}

namespace {
// Built on first use, so no caller can reach it before it is constructed.
ResourceCache<AnimationController>& Cache()
{
    static ResourceCache<AnimationController> cache;
    return cache;
}

std::optional<std::filesystem::path> FindControllerFile(std::string_view path)
{
    return Resources::FindFile(path, {".json"});
}

// The lambda runs while this file's statics are initialised, and the bool is only there to make
// that happen. The checker tests that a file exists, not that it parses.
const bool animationCheckerRegistered = [] {
    Resources::RegisterAssetChecker("animation", [](std::string_view path) { return FindControllerFile(path).has_value(); });
    return true;
}();
} // namespace

std::shared_ptr<const AnimationController> AnimationControllerLoader::Load(std::string_view resourcePath)
{
    return Cache().Get(resourcePath, "Animation not loaded: ", [](const std::string& path) {
        std::shared_ptr<AnimationController> controller;
        // When no file is found the controller stays null and nothing is thrown.
        if (std::optional<std::filesystem::path> file = FindControllerFile(path)) {
            controller = Parse(Resources::ReadDataFile(*file), file->string());
            // Parse knows only the file name, so the resource path is filled in here, before the
            // controller is shared as const.
            controller->path = path;
        }
        return controller;
    });
}

// Controllers already handed out live on for as long as someone holds their shared_ptr.
void AnimationControllerLoader::ClearCache() { Cache().Clear(); }

} // namespace engine
