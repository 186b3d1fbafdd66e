/*
 * Turns the program's arguments into CommandLineOptions by way of one table. Each row holds an
 * option's name, its value's name, its help text and a function that checks the value and stores
 * it. Parse finds the row for each argument and runs its function, while HelpText prints the same
 * rows, so a new option needs just a field and a row. Parsing stops at the first bad argument, and
 * the options stored before it stay in the result beside the error.
 */
#include "platform/app/CommandLine.h"
#include "platform/services/DesktopAdSettings.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace engine {

namespace {
using Options = CommandLineOptions;
// Returns an error message, or an empty string when the value was taken.
using Apply = std::function<std::string(Options&, std::string_view)>;

// The views do not own their text, so rows must be built from string literals or other text that
// outlives the table.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName; // empty: a switch without a value
    std::string_view help;
    Apply apply;
};

// Accepts the text only if all of it is one decimal number in range. Empty text, a leading space
// or plus sign, a number too large for T and trailing characters as in "12x" all fail, and out is
// then left untouched.
template <class T>
bool ParseWhole(std::string_view text, T minimum, T maximum, T& out)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// Field is a type of its own because the members are optionals of T, not plain T. Where the two
// bounds differ in type, as 1 and the 64-bit MAX_FRAMES do, the caller must name T. The lambda
// copies the bounds and the member pointer, since it runs long after this call has returned.
template <class T, class Field>
Apply Whole(T minimum, T maximum, Field field)
{
    return [=](Options& o, std::string_view text) -> std::string {
        T value{};
        if (!ParseWhole(text, minimum, maximum, value))
            return "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
        o.*field = value;
        return "";
    };
}

// Refuses an empty value, as in "--log=", because an empty path in the options stands for an
// option that was not given.
Apply Path(std::filesystem::path Options::*field)
{
    return [=](Options& o, std::string_view text) -> std::string {
        if (text.empty()) return "expected a path";
        o.*field = std::filesystem::path(text);
        return "";
    };
}

// A word or link kept as given; an empty value is refused unless it means "none".
template <typename T>
Apply Text(T Options::*field, bool emptyMeansNone = false)
{
    return [=](Options& o, std::string_view text) -> std::string {
        if (text.empty() && !emptyMeansNone) return "expected a word";
        // For an optional field, an empty value accepted here still sets it: "--remote-config="
        // stores an empty string, which differs from the unset optional left when the option is
        // absent.
        o.*field = std::string(text);
        return "";
    };
}

Apply Switch(bool Options::*field)
{
    return [=](Options& o, std::string_view) -> std::string {
        o.*field = true;
        return "";
    };
}

// "1920x1080" splits at index 4 into 1920 and 1080; "1x2x3" fails because its second half is
// "2x3". Both sides go through locals, so a bad height does not leave a new width behind.
std::string ApplySize(Options& o, std::string_view text)
{
    const size_t x = text.find_first_of("xX");
    int width = 0, height = 0;
    // The missing-x test must come first: with npos, x + 1 wraps to 0 and both halves would be the
    // whole text, so "800" would pass as 800x800.
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), 1, CommandLine::MAX_SIDE, width) ||
        !ParseWhole(text.substr(x + 1), 1, CommandLine::MAX_SIDE, height))
        return "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(CommandLine::MAX_SIDE);
    o.width = width;
    o.height = height;
    return "";
}

std::string ApplyAdErrorName(Options& o, std::string_view text)
{
    if (!DesktopAdSettings::IsErrorCode(text)) return "expected an error code such as NOT_READY (capitals, digits and _, at most 40)";
    o.adsFailShows = std::string(text);
    return "";
}

// Built once, on first use. The row order is the order of the help text. Find hands out pointers
// into the vector, so it must stay unchanged after that.
const std::vector<OptionSpec>& Specs()
{
    static const std::vector<OptionSpec> specs = {
        {"level", "N", "start level N at once (0 is the start menu)", Whole(0, CommandLine::MAX_LEVEL, &Options::level)},
        {"headless", "", "run without a window or sound, on a virtual clock", Switch(&Options::headless)},
        {"frames", "N", "quit after N frames", Whole<int64_t>(1, CommandLine::MAX_FRAMES, &Options::frames)},
        {"seed", "N", "seed the random generator with N (0 to 4294967295)",
            Whole<uint32_t>(0, UINT32_MAX, &Options::seed)},
        {"data-dir", "DIR", "keep saved data in DIR", Path(&Options::dataDir)},
        {"cache-dir", "DIR", "keep temporary files (screenshots) in DIR", Path(&Options::cacheDir)},
        {"size", "WxH", "window or frame size in pixels (default 1280x720)", ApplySize},
        {"screenshot", "FILE", "write the last frame to FILE as PNG", Path(&Options::screenshot)},
        {"input", "FILE", "replay touches, keys and gamepad events from FILE", Path(&Options::input)},
        {"log", "FILE", "also write the debug log to FILE", Path(&Options::log)},
        {"record", "FILE", "write the touches, keys and gamepad events of the run to FILE, for --input",
            Path(&Options::record)},
        {"monkey", "SECONDS", "play at random for SECONDS of game time, then print a summary",
            Whole(1, CommandLine::MAX_MONKEY_SECONDS, &Options::monkey)},
        {"digest", "", "print a digest of the game's state when the run ends", Switch(&Options::digest)},
        {"remote-config", "URL", "fetch the remote configuration from URL (https; empty: none)",
            Text(&Options::remoteConfig, true)},
        {"selftest", "WHAT", "run the self-test WHAT (levels or build), print its summary, exit 0 if it passed",
            Text(&Options::selftest)},
        {"autoplay", "", "let the built-in player play --level N, or --from A --to B", Switch(&Options::autoplay)},
        {"harmless-enemies", "", "for tests: the enemies never fire", Switch(&Options::harmlessEnemies)},
        {"from", "A", "first level of the self-test or the built-in player", Whole(1, CommandLine::MAX_LEVEL, &Options::from)},
        {"to", "B", "last level of the self-test or the built-in player", Whole(1, CommandLine::MAX_LEVEL, &Options::to)},
        {"ads-offline", "", "the ad service cannot be reached", Switch(&Options::adsOffline)},
        {"ads-fail-loads", "", "every ad load fails", Switch(&Options::adsFailLoads)},
        {"ads-fail-shows", "CODE", "every ad show fails with the error CODE", ApplyAdErrorName},
        {"version", "", "print the version and exit", Switch(&Options::version)},
        {"help", "", "print this help and exit", Switch(&Options::help)},
    };
    return specs;
}

// Names must match exactly, case included; shortened names are not recognised. Returns null for an
// unknown name.
const OptionSpec* Find(std::string_view name)
{
    for (const OptionSpec& spec : Specs())
        if (spec.name == name) return &spec;
    return nullptr;
}
} // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

// Options are applied from left to right, so a repeated one keeps its last value: "--level 3
// --level 5" gives 5.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments)
{
    Result result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::string_view text = argument == "-h" ? "--help" : std::string_view(argument);
        // A bare "--" is refused as well, and so is any plain word that is not the value of the
        // option before it.
        if (!text.starts_with("--") || text.size() == 2) {
            result.error = "unexpected argument '" + argument + "' (see --help)";
            return result;
        }
        const size_t equals = text.find('=');
        // For "--level=5" the equals sign is at index 7, so the name is the 5 characters from
        // index 2. Only the first equals sign splits, so a link given as a value may contain more
        // of them.
        const std::string_view name = text.substr(2, equals == std::string_view::npos ? text.npos : equals - 2);
        const OptionSpec* spec = Find(name);
        const std::string shown = "--" + std::string(name);
        if (!spec) {
            result.error = "unknown option '" + shown + "' (see --help)";
            return result;
        }
        std::string_view value;
        if (spec->valueName.empty()) {
            if (equals != std::string_view::npos) {
                result.error = "option '" + shown + "' takes no value";
                return result;
            }
        } else if (equals != std::string_view::npos) {
            // The value may be empty here; the row's own function decides whether that is allowed.
            value = text.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, even with leading dashes, and
            // advancing i keeps the loop from reading it again as an option.
            value = arguments[++i];
        } else {
            result.error = "option '" + shown + "' needs a value " + std::string(spec->valueName);
            return result;
        }
        // A switch gets here with an empty value, which its function ignores.
        if (std::string error = spec->apply(result.options, value); !error.empty()) {
            result.error = "invalid value '" + std::string(value) + "' for '" + shown + "': " + error;
            return result;
        }
    }
    return result;
}

std::string CommandLine::HelpText(std::string_view programName)
{
    std::string text = "Usage: " + std::string(programName) + " [OPTION]...\n"
        "Tank Raid: steer an armoured vehicle through 100 levels, collect awards, reach the finish.\n\n"
        "Options (a value may follow as --option VALUE or --option=VALUE):\n";
    for (const OptionSpec& spec : Specs()) {
        std::string left = "  --" + std::string(spec.name);
        if (!spec.valueName.empty()) left += " " + std::string(spec.valueName);
        // The short form has no row of its own, since Parse rewrites it to --help; it is added to
        // the printed text here.
        if (spec.name == "help") left = "  -h, --help";
        // Pads to column 22 but keeps at least two spaces before the help. "  --level N" has 11
        // characters and grows to 22, while "  --remote-config URL" has 21 and grows to 23, so its
        // help starts one column later.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(spec.help) + "\n";
    }
    text += "\nThe --input file holds one event per line: FRAME touch down|move|up ID X Y\n"
            "(ID 0-9 or mouse), FRAME key down|up NAME, FRAME pad button down|up NAME,\n"
            "FRAME pad axis NAME VALUE; '#' starts a comment, '# seed N' names the seed.\n";
    return text;
}

} // namespace engine
