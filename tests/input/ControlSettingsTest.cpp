/*
 * Checks the player's control settings from the setters through the saved file to the controls on
 * screen. The fixture's runtime changes and saves the settings, and a second, short-lived runtime
 * reads the same file back, so what is compared has really passed through the disk. Other tests
 * write the file by hand to see which contents are refused, or make a file call fail during a
 * save. The last two lay out the real controls and steer with injected fingers, which need a
 * camera, the controls and a frame before positions are measured.
 */
#include "FaultyFileCalls.h"
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "ControlsFixture.h"
#include "input/ControlSettingsFile.h"
#include "input/ControlSettingsSystem.h"
#include "input/ControlsLayoutScript.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"

using engine::Vector2;

namespace {

class ControlSettingsTest : public ControlsFixture {
protected:
    // Settings held by the fixture's own runtime; they reach ReadAtNextStart only through Save and
    // the file.
    ControlSettingsSystem& Settings() { return runtime->GetSystem<ControlSettingsSystem>(); }
    std::filesystem::path File() { return engine::Application::PersistentDataPath() / ControlSettingsFile::FILE_NAME; }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the next read. Opening it this way replaces earlier contents, and binary mode keeps the
    // bytes exactly as given.
    void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
    // A runtime of its own reads the file as the next start of the game would.
    ControlSettings ReadAtNextStart(std::string* error = nullptr)
    {
        // No frame is run: fetching the system must be enough to load the file. The runtime ends
        // with this function, so the settings are returned by value and the error is copied out
        // first.
        engine::Runtime next(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        auto& system = next.GetSystem<ControlSettingsSystem>();
        if (error) *error = system.GetReadError();
        return system.GetSettings();
    }
    // Reads the alpha set on the image's colour; the named object must carry an Image, as the
    // pointer is not checked.
    float AlphaOf(const std::string& name) { return Named(name).GetComponent<engine::Image>()->color.a; }
};

TEST_F(ControlSettingsTest, SavedSettingsServeAtTheNextStart)
{
    EXPECT_EQ(Settings().GetSettings(), ControlSettings{}); // no file yet: the defaults, quietly
    EXPECT_TRUE(Settings().GetReadError().empty());
    Settings().SetControlsSize(1.25f);
    Settings().SetControlsOpacity(0.55f);
    Settings().SetLeftHanded(true);
    EXPECT_FALSE(Settings().IsHoldToFire()) << "off by default";
    Settings().SetHoldToFire(true);
    ASSERT_TRUE(Settings().Save());
    // A save goes through a temporary file beside the real one, and a successful save must not
    // leave it behind.
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
    std::string error;
    ControlSettings read = ReadAtNextStart(&error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FLOAT_EQ(read.controlsSize, 1.25f);
    EXPECT_FLOAT_EQ(read.controlsOpacity, 0.55f);
    EXPECT_TRUE(read.isLeftHanded);
    EXPECT_TRUE(read.isHoldToFire);

    // The bounds themselves, as written, read back.
    Settings().SetSettings({ControlSettings::MAX_CONTROLS_SIZE, ControlSettings::MIN_CONTROLS_OPACITY, false});
    ASSERT_TRUE(Settings().Save());
    // Compares all the settings exactly, not nearly: a bound that came back a hair outside its
    // range would be refused as damage and the defaults would appear instead.
    EXPECT_EQ(ReadAtNextStart(), Settings().GetSettings());
    Settings().SetSettings({ControlSettings::MIN_CONTROLS_SIZE, ControlSettings::MAX_CONTROLS_OPACITY, false});
    ASSERT_TRUE(Settings().Save());
    EXPECT_EQ(ReadAtNextStart(), Settings().GetSettings());
}

TEST_F(ControlSettingsTest, ValuesStayInsideTheirBounds)
{
    // Setters pull a value to the nearest bound, here 5.0 down to 1.4 and then 0.0 up to 0.8,
    // whereas the same values in a file make the reader refuse it.
    Settings().SetControlsSize(5.0f);
    EXPECT_FLOAT_EQ(Settings().GetControlsSize(), ControlSettings::MAX_CONTROLS_SIZE);
    Settings().SetControlsSize(0.0f);
    EXPECT_FLOAT_EQ(Settings().GetControlsSize(), ControlSettings::MIN_CONTROLS_SIZE);
    Settings().SetControlsOpacity(0.0f);
    EXPECT_FLOAT_EQ(Settings().GetControlsOpacity(), ControlSettings::MIN_CONTROLS_OPACITY);
    Settings().SetControlsOpacity(2.0f);
    EXPECT_FLOAT_EQ(Settings().GetControlsOpacity(), ControlSettings::MAX_CONTROLS_OPACITY);
    // NaN compares false with every number, so it has no nearest bound. The size was 0.8 just
    // before, so 1.0 shows that the default is taken rather than the previous value kept.
    Settings().SetControlsSize(std::nanf(""));
    EXPECT_FLOAT_EQ(Settings().GetControlsSize(), 1.0f);
}

TEST_F(ControlSettingsTest, DamagedFileIsReportedAndTheDefaultsServe)
{
    // Each row breaks the format in its own way: no object, an unknown member, a value just
    // outside its range (0.79 and 1.41 against 0.8 to 1.4), a wrong type, or a missing brace. The
    // padding in the last row alone has MAX_FILE_BYTES characters, so that file exceeds the limit.
    const std::string rows[] = {
        "",
        "not json",
        "[1.2, 0.5, true]",
        R"({"controlsSize": 1.2, "controlsOpacity": 0.5, "isLeftHanded": true, "extra": 1})",
        R"({"controlsSize": 2.0})",
        R"({"controlsSize": 0.79})",
        R"({"controlsSize": 1.41})",
        R"({"controlsOpacity": 0.1})",
        R"({"controlsOpacity": "0.5"})",
        R"({"isLeftHanded": 1})",
        R"({"controlsSize": 1.2, "isLeftHanded": true)",
        "{\"controlsSize\": 1.2, \"pad\": \"" + std::string(ControlSettingsFile::MAX_FILE_BYTES, 'x') + "\"}",
    };
    for (const std::string& text : rows) {
        WriteFile(text);
        std::string error;
        // One bad member discards the whole file: the valid 1.2 beside "extra" must not be kept.
        // The message shows 80 characters at most because the last row is huge.
        EXPECT_EQ(ReadAtNextStart(&error), ControlSettings{}) << text.substr(0, 80);
        EXPECT_NE(error.find(File().string()), std::string::npos) << text.substr(0, 80) << ": " << error;
    }
    // The bounds as a person writes them are inside.
    WriteFile(R"({"controlsSize": 1.4, "controlsOpacity": 0.3})");
    // Rounded to float, 1.4 is about 1.39999998 and 0.3 about 0.30000001, so comparing the
    // unrounded decimals with float bounds would refuse both.
    EXPECT_EQ(ReadAtNextStart(), (ControlSettings{ControlSettings::MAX_CONTROLS_SIZE,
                                                  ControlSettings::MIN_CONTROLS_OPACITY, false}));
    // The opacity is a whole number here and must still read as 1.0, although a quoted "0.5" is
    // refused.
    WriteFile(R"({"controlsSize": 0.8, "controlsOpacity": 1})");
    EXPECT_EQ(ReadAtNextStart(), (ControlSettings{ControlSettings::MIN_CONTROLS_SIZE,
                                                  ControlSettings::MAX_CONTROLS_OPACITY, false}));
    // Members left out keep their defaults: a file of an older game still reads.
    WriteFile(R"({"isLeftHanded": true})");
    std::string error;
    EXPECT_EQ(ReadAtNextStart(&error), (ControlSettings{1.0f, 1.0f, true}));
    EXPECT_TRUE(error.empty()) << error;
}

TEST_F(ControlSettingsTest, FailedSaveKeepsTheOldFile)
{
    WriteFile(R"({"controlsSize": 1.2})");
    // Memory now holds 0.9 and the file 1.2, so the size read at the end tells which of them
    // survived.
    Settings().SetControlsSize(0.9f);
    {
        // The inner block ends the fault before ReadAtNextStart, which needs working file calls.
        FaultyFileCalls failing(FaultyFileCalls::Mode::Fail, 1); // the temporary file cannot be made
        EXPECT_FALSE(Settings().Save());
    }
    EXPECT_FLOAT_EQ(ReadAtNextStart().controlsSize, 1.2f);
}

TEST_F(ControlSettingsTest, ChangesApplyAtOnceToTheLiveControls)
{
    AddCamera();
    AddControls();
    Frames(1);
    // Measured with the default settings, as the base for the factors below and for the return to
    // the template's layout at the end.
    engine::ScreenRect fire = RectOf("ButtonActiveField");
    Vector2 place = CentreOf("Joystick Place");
    float knobWidth = RectOf("Image Joystick Touch").width;

    Settings().SetSettings({1.2f, 0.5f, true});
    runtime->GetSystem<engine::CanvasSystem>().Layout(); // no frame in between
    // Mirrored across the screen, both bigger by the factor, and half as opaque.
    EXPECT_NEAR(RectOf("ButtonActiveField").x, 0.0f, 0.5f);
    EXPECT_NEAR(RectOf("ButtonActiveField").width, fire.width * 1.2f, 0.5f);
    // The distance from the side edge grows by the factor and is then taken from the right: a
    // centre 270 pixels in would land at 1920 - 270 * 1.2 = 1596.
    EXPECT_NEAR(CentreOf("Joystick Place").x, 1920.0f - place.x * 1.2f, 0.5f);
    EXPECT_NEAR(CentreOf("Joystick Place").y, place.y * 1.2f, 0.5f);
    EXPECT_NEAR(RectOf("Image Joystick Touch").width, knobWidth * 1.2f, 0.5f);
    EXPECT_GT(RectOf("JoystickActiveField").x, 960.0f);
    EXPECT_FLOAT_EQ(AlphaOf("Joystick Place"), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf("The Sprite"), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf("JoystickActiveField"), 0.0f); // hit areas stay invisible

    // The joystick on the right steers with a finger there, the fire field on the left fires.
    Frames(1);
    Press(0, FromJoystickCentre({}));
    Frames(2);
    Move(0, FromJoystickCentre({0.5f, 0.0f}));
    Frames(1);
    EXPECT_TRUE(joystick->isTouched);
    EXPECT_TRUE(joystick->giveCommandToPlayer);
    EXPECT_NEAR(joystick->directionVector.x, 0.5f, 1e-3f);
    // The steering finger is lifted first, and the fire field gets a finger with another id, so
    // the two touches cannot be confused.
    Lift(0, FromJoystickCentre({0.5f, 0.0f}));
    Press(1, CentreOf("The Sprite"));
    Frames(1);
    EXPECT_TRUE(fireField->isButtonkBeingTouchedNow);

    // Back to the template's layout.
    Settings().SetSettings({});
    Frames(1);
    EXPECT_NEAR(RectOf("ButtonActiveField").x, fire.x, 1e-3f);
    EXPECT_NEAR(CentreOf("Joystick Place").x, place.x, 1e-3f);
    EXPECT_FLOAT_EQ(AlphaOf("Joystick Place"), 1.0f);
}

TEST_F(ControlSettingsTest, LeftHandedJoystickFollowsTheFingerOnlyInTheRightThird)
{
    AddCamera();
    AddControls();
    Settings().SetLeftHanded(true);
    Frames(1);
    Press(0, FromJoystickCentre({}));
    Frames(2);
    // Sets a direction other than zero inside the followed area, so that a later move being
    // ignored can be told from no steering at all.
    Move(0, FromJoystickCentre({-0.5f, 0.0f}));
    Frames(1);
    EXPECT_NEAR(joystick->directionVector.x, -0.5f, 1e-3f);
    // Into the left two thirds: the direction stays.
    Move(0, {1920.0f - 640.0f - 10.0f, CentreOf("Joystick Place").y});
    // The finger is now at 1920 - 640 - 10 = 1270, ten pixels left of the right third, which
    // begins at 1280.
    Frames(1);
    EXPECT_NEAR(joystick->directionVector.x, -0.5f, 1e-3f);
}

} // namespace
