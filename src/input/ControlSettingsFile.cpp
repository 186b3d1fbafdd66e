/*
 * Converts the control settings to and from JSON text and moves that text between memory and disk.
 * Read limits the file's size, hands the bytes to Parse and turns a failure into default settings
 * with an error text. Write serializes first, then replaces the file only if the data folder may
 * be written. Both directions pass through Bounded, so values outside the bounds neither leave
 * Parse nor reach the file.
 */
#include "input/ControlSettingsFile.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>

#include "platform/app/BoundedFile.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/Log.h"
#include "platform/assets/JsonObjectReader.h"
#include "platform/serial/AtomicFile.h"

namespace {
constexpr const char* SIZE_KEY = "controlsSize";
constexpr const char* OPACITY_KEY = "controlsOpacity";
constexpr const char* LEFT_HANDED_KEY = "isLeftHanded";
constexpr const char* HOLD_TO_FIRE_KEY = "isHoldToFire";

// A bound as written in decimal ("1.4") lies a rounding outside the float bound; one
// step wider takes it in, and Bounded brings it onto the bound.
float Number(engine::JsonObjectReader& reader, const char* member, float fallback, float low, float high)
{
    // For example 1.4f is about 1.39999998, so the 1.4 in a file lies just above it; the next
    // float, about 1.4000001, lets it pass.
    return reader.Number(member, fallback, std::nextafter(low, -INFINITY), std::nextafter(high, INFINITY));
}

// Three decimals keep the file readable and lose nothing a player can set.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }
} // namespace

ControlSettings ControlSettingsFile::Parse(std::string_view text, const std::string& file)
{
    nlohmann::json document = engine::JsonObjectReader::Parse(text, file);
    engine::JsonObjectReader reader(document, file, "");
    const ControlSettings defaults;
    ControlSettings settings;
    settings.controlsSize = Number(reader, SIZE_KEY, defaults.controlsSize, ControlSettings::MIN_CONTROLS_SIZE,
                                   ControlSettings::MAX_CONTROLS_SIZE);
    settings.controlsOpacity = Number(reader, OPACITY_KEY, defaults.controlsOpacity,
                                      ControlSettings::MIN_CONTROLS_OPACITY, ControlSettings::MAX_CONTROLS_OPACITY);
    settings.isLeftHanded = reader.Bool(LEFT_HANDED_KEY, defaults.isLeftHanded);
    settings.isHoldToFire = reader.Bool(HOLD_TO_FIRE_KEY, defaults.isHoldToFire);
    // This comes after the last member has been asked for, since only then can a member left over
    // be known as unknown.
    reader.Finish();
    return settings.Bounded();
}

std::string ControlSettingsFile::Serialize(const ControlSettings& settings)
{
    ControlSettings bounded = settings.Bounded();
    // Rounding may put a bound a hair outside its float value, as 1.4 for 1.4f; Number's wider
    // range accepts it again, so a file written here can be read back.
    nlohmann::json document = {{SIZE_KEY, Rounded(bounded.controlsSize)},
                               {OPACITY_KEY, Rounded(bounded.controlsOpacity)},
                               {LEFT_HANDED_KEY, bounded.isLeftHanded},
                               {HOLD_TO_FIRE_KEY, bounded.isHoldToFire}};
    return document.dump(2) + "\n";
}

ControlSettingsFile::Result ControlSettingsFile::Read(const std::filesystem::path& file)
{
    engine::BoundedFile::Result read = engine::BoundedFile::Read(file, MAX_FILE_BYTES, engine::RegularFile::Links::Refuse);
    // A missing file is the normal first start, so it returns before anything is logged, with
    // defaults and an empty error.
    if (read.missing) return {};
    Result result;
    try {
        // A file that exists but could not be read is thrown into the same handler as a refused
        // text, so both are reported alike.
        if (!read.bytes) throw std::runtime_error(read.error);
        // The assignment happens only once Parse has returned, so a failure leaves the defaults
        // whole and never a mix of read and default values.
        result.settings = Parse(*read.bytes, file.string());
        return result;
    } catch (const std::exception& failure) {
        result.error = std::string("Control settings not read: ") + failure.what();
    }
    engine::Log::Error(result.error + "; the default controls serve");
    return result;
}

bool ControlSettingsFile::Write(const std::filesystem::path& file, const ControlSettings& settings)
{
    std::string text = Serialize(settings);
    // The player's latest choice stands: settings are written whole, by the folder's holder.
    if (!engine::DataFolderLock::MayWrite(file.parent_path())) return false;
    try {
        // The span only views the bytes of text, which must stay alive and unchanged until the
        // call returns.
        engine::ReplaceFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Control settings not written: ") + failure.what());
        return false;
    }
}
