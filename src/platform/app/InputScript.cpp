/*
 * Turns replay script text into events and writes events back as text that Parse accepts. Load
 * reads a file of limited size and hands it to Parse, which cuts it into lines, picks up the seed
 * and state comments, and sends the rest through Tokens, LineParser and ParseEvent. The helpers
 * report bad text by throwing LineError; Parse catches it, adds source and line number, and
 * returns a result that holds just the error. Key names are resolved by KeyCode in both
 * directions, so a name written from a scancode is one that Parse knows.
 */
#include "platform/app/InputScript.h"
#include "platform/app/PrintableText.h"

#include "platform/app/BoundedFile.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_keycode.h>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {
// A parse failure of the current line; the message is completed with the place.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits at runs of spaces and tabs, so "5  key down a " gives 5, key, down, a. The tokens are
// views into the script text and are valid only as long as that text is.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave an empty stretch here, which must not become a
        // token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

constexpr std::string_view MOUSE_NAME = "mouse";
constexpr std::string_view SEED_COMMENT = "# seed ";
constexpr std::string_view STATE_COMMENT = "# state ";

// "<frame> <16 hex digits>", or nothing when the comment says something else.
std::optional<InputScriptCheckpoint> Checkpoint(std::string_view text)
{
    InputScriptCheckpoint c;
    const char* end = text.data() + text.size();
    const auto frame = std::from_chars(text.data(), end, c.frame);
    // `frame.ptr == end` has to be tested before the dereference, as "12" alone leaves nothing to
    // read. from_chars takes a minus sign for signed numbers, hence the check for negative frames.
    if (frame.ec != std::errc() || frame.ptr == end || *frame.ptr != ' ' || c.frame < 0 || c.frame > InputScript::MAX_FRAME)
        return std::nullopt;
    const std::string_view hex(frame.ptr + 1, static_cast<size_t>(end - frame.ptr - 1));
    // The width is fixed, as StateLine pads with zeros: "12 00000000000000ff" is frame 12 with
    // fingerprint 255, while "12 ff" is left as an ordinary comment.
    if (hex.size() != 16) return std::nullopt;
    const auto digits = std::from_chars(hex.data(), hex.data() + hex.size(), c.fingerprint, 16);
    if (digits.ec != std::errc() || digits.ptr != hex.data() + hex.size()) return std::nullopt;
    return c;
}

// Tokens are outside text: a NUL would cut the message short, a control byte forge it.
std::string Quoted(std::string_view token) { return "'" + PrintableText(token) + "'"; }

// Formats the limits named in Number's message. %g drops trailing zeros, so 16384.0f reads "16384"
// where std::to_string would give "16384.000000".
template <class T>
std::string NumberText(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    } else {
        return std::to_string(value);
    }
}

// Reads the whole token as a number within the limits, both included, or throws LineError.
// from_chars ignores the locale and takes neither leading blanks nor a plus sign; the end check
// refuses leftovers such as "12x".
template <class T>
T Number(std::string_view token, T minimum, T maximum, const char* what)
{
    T value{};
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    bool ok = error == std::errc() && end == token.data() + token.size();
    // from_chars also reads "nan" and "inf". A NaN compares false with both limits, so without
    // this test it would pass the range check below.
    if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
    if (!ok || value < minimum || value > maximum)
        throw LineError(std::string(what) + " " + Quoted(token) + " is not a number from " + NumberText(minimum) + " to " +
            NumberText(maximum));
    return value;
}

const std::array<std::pair<std::string_view, int>, 15> NAMED_KEYS = {{{"space", SDLK_SPACE},
    {"return", SDLK_RETURN}, {"escape", SDLK_ESCAPE}, {"tab", SDLK_TAB}, {"backspace", SDLK_BACKSPACE},
    {"up", SDLK_UP}, {"down", SDLK_DOWN}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}, {"lshift", SDLK_LSHIFT},
    {"rshift", SDLK_RSHIFT}, {"lctrl", SDLK_LCTRL}, {"rctrl", SDLK_RCTRL}, {"lalt", SDLK_LALT},
    {"ralt", SDLK_RALT}}};

std::optional<int> KeyCode(std::string_view name)
{
    // SDL's key codes for letters and digits are their ASCII values, so the character itself is
    // the code. This branch also takes the plain letter "f" before the function keys are looked
    // at.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    for (const auto& [text, code] : NAMED_KEYS)
        if (text == name) return code;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The codes of F1 to F12 are consecutive: "f5" gives SDLK_F1 + 4, while "f13" falls
        // through to no code.
        if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) return SDLK_F1 + n - 1;
    }
    return std::nullopt;
}

bool IsLowerName(std::string_view name)
{
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return !name.empty();
}

// SDL's lookups also accept other spellings; the script takes only the lower-case names.
std::optional<int> ButtonCode(std::string_view name)
{
    // The name check also keeps out NUL bytes, so the C string given to SDL is the whole token and
    // not a shorter name in front of a NUL.
    if (!IsLowerName(name) || name.size() > 16) return std::nullopt;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    // SDL versions with more buttons number them after DPAD_RIGHT; those are refused, so the
    // script's button names do not depend on the SDL version.
    if (b == SDL_CONTROLLER_BUTTON_INVALID || b > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
    return b;
}

std::optional<int> AxisCode(std::string_view name)
{
    if (!IsLowerName(name) || name.size() > 16) return std::nullopt;
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return a;
}

// The reverse of how ParseEvent reads a touch id; Format relies on that, and so do Parse's
// messages.
std::string TouchName(int touchId)
{
    return touchId == InputScript::MOUSE_TOUCH_ID ? std::string(MOUSE_NAME) : std::to_string(touchId);
}

// Every key name the script knows.
std::vector<std::string> KeyNames()
{
    // Each name listed here must be one that KeyCode resolves, because KeyNameFor dereferences its
    // answer without a test.
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    for (const auto& [text, code] : NAMED_KEYS) names.emplace_back(text);
    for (int n = 1; n <= 12; ++n) names.push_back("f" + std::to_string(n));
    return names;
}

// Hands out a line's tokens once each, from left to right. `what` names the expected item for the
// message when the line ends too early.
class LineParser {
public:
    explicit LineParser(std::vector<std::string_view> tokens) : _tokens(std::move(tokens)) {}

    std::string_view Next(const char* what)
    {
        if (_next >= _tokens.size()) throw LineError(std::string("missing ") + what);
        return _tokens[_next++];
    }
    void End() const
    {
        if (_next < _tokens.size()) throw LineError("unexpected " + Quoted(_tokens[_next]) + " at the end of the line");
    }

private:
    std::vector<std::string_view> _tokens;
    size_t _next = 0;
};

// Which of two words a token is: 0 for `first`, 1 for `second`.
int Choice(std::string_view token, std::string_view first, std::string_view second, const char* what)
{
    if (token == first) return 0;
    if (token == second) return 1;
    throw LineError(std::string(what) + " must be " + std::string(first) + " or " + std::string(second) + ", not " +
        Quoted(token));
}

// Reads one event in the order the line is written, each token deciding what may follow. It judges
// the line on its own; Parse checks what depends on earlier lines, such as frame order and which
// touches are down.
InputScriptEvent ParseEvent(LineParser& p)
{
    InputScriptEvent e;
    e.frame = Number<int64_t>(p.Next("frame number"), 0, InputScript::MAX_FRAME, "frame");
    const std::string_view device = p.Next("device (touch, key or pad)");
    if (device == "touch") {
        const std::string_view phase = p.Next("touch phase");
        if (phase == "down") e.action = InputScriptAction::TouchDown;
        else if (phase == "move") e.action = InputScriptAction::TouchMove;
        else if (phase == "up") e.action = InputScriptAction::TouchUp;
        else throw LineError("touch phase must be down, move or up, not " + Quoted(phase));
        const std::string_view id = p.Next("touch id");
        // The word is the only way to name the mouse: its id, -1, lies below the range Number
        // allows, so "-1" is an error.
        e.touchId = id == MOUSE_NAME ? InputScript::MOUSE_TOUCH_ID
                                     : Number<int>(id, 0, InputScript::MAX_TOUCH_ID, "touch id");
        e.x = Number<float>(p.Next("x"), 0.0f, InputScript::MAX_COORDINATE, "x");
        e.y = Number<float>(p.Next("y"), 0.0f, InputScript::MAX_COORDINATE, "y");
    } else if (device == "key") {
        e.action = Choice(p.Next("key phase"), "down", "up", "key phase") == 0 ? InputScriptAction::KeyDown
                                                                              : InputScriptAction::KeyUp;
        // Copies the token into the event's own string, so the event stays valid after the script
        // text is gone.
        e.name = p.Next("key name");
        const auto code = KeyCode(e.name);
        if (!code) throw LineError("unknown key " + Quoted(e.name));
        e.code = *code;
    } else if (device == "pad") {
        if (Choice(p.Next("pad event"), "button", "axis", "pad event") == 0) {
            e.action = Choice(p.Next("button phase"), "down", "up", "button phase") == 0
                ? InputScriptAction::PadButtonDown
                : InputScriptAction::PadButtonUp;
            e.name = p.Next("button name");
            const auto code = ButtonCode(e.name);
            if (!code) throw LineError("unknown pad button " + Quoted(e.name));
            e.code = *code;
        } else {
            e.action = InputScriptAction::PadAxis;
            e.name = p.Next("axis name");
            const auto code = AxisCode(e.name);
            if (!code) throw LineError("unknown pad axis " + Quoted(e.name));
            e.code = *code;
            // Triggers rest at 0 and have no negative side, so "lefttrigger -0.5" is refused while
            // "leftx -0.5" is accepted.
            const bool trigger = *code == SDL_CONTROLLER_AXIS_TRIGGERLEFT || *code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            e.value = Number<float>(p.Next("axis value"), trigger ? 0.0f : -1.0f, 1.0f, "axis value");
        }
    } else {
        throw LineError("device must be touch, key or pad, not " + Quoted(device));
    }
    p.End();
    return e;
}
} // namespace

// Stops at the first bad line. Both '\n' and "\r\n" line ends are accepted, the last line needs no
// line break, and an empty text gives an empty result without an error.
InputScript::Result InputScript::Parse(std::string_view text, std::string_view sourceName)
{
    Result result;
    // Slot 0 is the mouse's.
    std::array<bool, MAX_TOUCH_ID + 2> touching{};
    int64_t lastFrame = 0;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Advanced before the line is looked at, so the `continue` for blank lines below still
        // moves on.
        start = end + 1;
        try {
            if (line.size() > MAX_LINE_LENGTH)
                throw LineError("line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (line.starts_with(SEED_COMMENT)) {
                uint32_t seed = 0;
                const std::string_view digits = line.substr(SEED_COMMENT.size());
                const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
                // Any other text there is an ordinary comment.
                if (error == std::errc() && end == digits.data() + digits.size()) result.seed = seed;
            }
            if (line.starts_with(STATE_COMMENT)) {
                if (const auto checkpoint = Checkpoint(line.substr(STATE_COMMENT.size()))) {
                    // Frames must rise strictly, so two states for the same frame are an error,
                    // unlike events, which may share a frame.
                    if (!result.checkpoints.empty() && checkpoint->frame <= result.checkpoints.back().frame)
                        throw LineError("state of frame " + std::to_string(checkpoint->frame) + " comes after frame " +
                            std::to_string(result.checkpoints.back().frame));
                    if (result.checkpoints.size() >= MAX_EVENTS)
                        throw LineError("more than " + std::to_string(MAX_EVENTS) + " states");
                    result.checkpoints.push_back(*checkpoint);
                }
            }
            // Seed and state lines start with '#' as well, so they become empty here and are
            // skipped as blank once their values have been taken.
            if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            std::vector<std::string_view> tokens = Tokens(line);
            if (tokens.empty()) continue;
            LineParser parser(std::move(tokens));
            InputScriptEvent event = ParseEvent(parser);
            if (event.frame < lastFrame)
                throw LineError("frame " + std::to_string(event.frame) + " comes after frame " +
                    std::to_string(lastFrame));
            if (event.action == InputScriptAction::TouchDown || event.action == InputScriptAction::TouchMove ||
                event.action == InputScriptAction::TouchUp) {
                // Shifts ids -1 to 9 onto slots 0 to 10, which is why the array has MAX_TOUCH_ID +
                // 2 entries. ParseEvent has already limited the id.
                bool& down = touching[static_cast<size_t>(event.touchId - MOUSE_TOUCH_ID)];
                if (event.action == InputScriptAction::TouchDown && down)
                    throw LineError("touch " + TouchName(event.touchId) + " is already down");
                if (event.action != InputScriptAction::TouchDown && !down)
                    throw LineError("touch " + TouchName(event.touchId) + " is not down");
                // A reference into `touching`, so this updates the slot for later lines: down and
                // move leave it set, up clears it.
                down = event.action != InputScriptAction::TouchUp;
            }
            if (result.events.size() >= MAX_EVENTS)
                throw LineError("more than " + std::to_string(MAX_EVENTS) + " events");
            lastFrame = event.frame;
            result.events.push_back(std::move(event));
        } catch (const LineError& e) {
            // Drops what earlier lines gave, so a caller never gets half a script beside an error.
            result.events.clear();
            result.seed.reset();
            result.checkpoints.clear();
            result.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + e.what();
            return result;
        }
    }
    return result;
}

std::string InputScript::SeedLine(uint32_t seed) { return std::string(SEED_COMMENT) + std::to_string(seed); }

std::string InputScript::StateLine(const InputScriptCheckpoint& c)
{
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(c.fingerprint));
    return std::string(STATE_COMMENT) + std::to_string(c.frame) + " " + hex;
}

std::string InputScript::Format(const InputScriptEvent& e)
{
    const std::string frame = std::to_string(e.frame) + " ";
    auto touch = [&](const char* phase) {
        char position[64];
        // Nine significant digits are enough for a float to read back as exactly the same value,
        // so a recorded position replays unchanged.
        std::snprintf(position, sizeof position, " %.9g %.9g", static_cast<double>(e.x), static_cast<double>(e.y));
        return frame + "touch " + phase + " " + TouchName(e.touchId) + position;
    };
    switch (e.action) {
    case InputScriptAction::TouchDown: return touch("down");
    case InputScriptAction::TouchMove: return touch("move");
    case InputScriptAction::TouchUp: return touch("up");
    case InputScriptAction::KeyDown: return frame + "key down " + e.name;
    case InputScriptAction::KeyUp: return frame + "key up " + e.name;
    case InputScriptAction::PadButtonDown: return frame + "pad button down " + e.name;
    case InputScriptAction::PadButtonUp: return frame + "pad button up " + e.name;
    case InputScriptAction::PadAxis: {
        char value[32];
        std::snprintf(value, sizeof value, " %.9g", static_cast<double>(e.value));
        return frame + "pad axis " + e.name + value;
    }
    }
    return frame;
}

// Goes through SDL's own key names, such as "Space", and not the script's.
int InputScript::ScancodeOf(int keyCode) { return SDL_GetScancodeFromName(SDL_GetKeyName(keyCode)); }

std::string InputScript::KeyNameFor(int scancode)
{
    // Built on the first call and kept. std::move is only a cast, so KeyCode still reads the full
    // name; the string is moved out later, inside emplace_back.
    static const std::vector<std::pair<int, std::string>> table = [] {
        std::vector<std::pair<int, std::string>> t;
        for (std::string& name : KeyNames()) t.emplace_back(InputScript::ScancodeOf(*KeyCode(name)), std::move(name));
        return t;
    }();
    for (const auto& [code, name] : table)
        if (code == scancode && code != SDL_SCANCODE_UNKNOWN) return name;
    return "";
}

InputScript::Result InputScript::Load(const std::filesystem::path& file)
{
    BoundedFile::Result read = BoundedFile::Read(file, MAX_FILE_BYTES);
    // The reader's message is passed on without a line number, as no line was parsed.
    if (!read.bytes) return {{}, std::nullopt, {}, read.error};
    return Parse(*read.bytes, file.string());
}

} // namespace engine
