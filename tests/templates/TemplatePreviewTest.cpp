/*
 * Places templates at fixed positions, lets the world run briefly, saves the picture and counts
 * the pixels near each position that stand out from the background. Each test just builds a list
 * of cells and hands it to Sheet, which does the rest in a fixed order. A cell's position is used
 * twice, to place the template and to find it in the image, so it must lie inside the sheet's
 * width and height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TemplateSceneFixture.h"
#include "platform/render/PixelImage.h"

// Contact sheets of templates in a running world, written to the build folder to look at
// (test-output/templates/*.png); each template must show something in its cell.
namespace {

// A template and its centre in world units, measured from the sheet's bottom left corner with y
// pointing up.
struct Cell {
    std::string path;
    float x, y;
};

// Path prefixes shared by the cell lists; each ends in a slash, so the rest of the path is
// appended directly.
const std::string L = "Prefabs/_Scene Elements/_Landscapes/";
const std::string C = "Prefabs/_Scene Elements/_Common/";
const std::string E = "Prefabs/_Characters/Enemies/";

class TemplatePreviewTest : public TemplateSceneFixture {
protected:
    // Draws the cells after `seconds` of play and checks each cell's middle for art.
    void Sheet(const std::string& name, const std::vector<Cell>& cells, float width, float height, float seconds)
    {
        // Centring the view on half the size puts world (0, 0) at the bottom left corner of the
        // picture, which the pixel arithmetic in Drawn depends on.
        Look({width / 2, height / 2, 0}, width, height);
        for (const Cell& c : cells) Place(c.path, {c.x, c.y, 0});
        // Assumes 60 frames a second and adds one, so even zero seconds runs a frame: 0.1 seconds
        // gives 7 frames and 0.3 gives 19.
        Frames(1 + int(seconds * 60));
        std::string error;
        // Saved before the cells are judged, so the picture is there to look at when one of them
        // turns out empty.
        ASSERT_TRUE(backend->SaveScreenshot(OutputFile(name), &error)) << error;
        std::optional<engine::PixelImage> image = backend->ReadPixels();
        ASSERT_TRUE(image);
        // The window holds 32 by 32 pixels, so more than 20 of 1024 must differ. Art of a
        // neighbour that reaches into the window counts too, so cells need enough space between
        // them.
        for (const Cell& c : cells) EXPECT_GT(Drawn(*image, c, height), 20) << c.path << " shows nothing";
    }

    // Pixels around the cell's centre that differ from the camera's background.
    static int Drawn(const engine::PixelImage& image, const Cell& c, float height)
    {
        // Image rows count downwards while y points up, hence the subtraction: on a sheet 25 high,
        // a cell at y = 22 lies 3 units below the top edge.
        int cx = int(c.x * PIXELS_PER_UNIT), cy = int((height - c.y) * PIXELS_PER_UNIT), n = 0;
        for (int y = cy - 16; y < cy + 16; ++y)
            for (int x = cx - 16; x < cx + 16; ++x) {
                // Pixels beyond the edge are skipped and not counted, so a cell placed outside the
                // sheet scores 0 and fails.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                auto p = image.GetPixel(x, y);
                // The comparison applies to the sum of the three channel differences and adds 0 or
                // 1. A pixel of (34, 34, 39) differs by 24 and is not counted; (35, 34, 39)
                // differs by 25 and is. The three constants must match the camera's background
                // colour.
                n += std::abs(p[0] - 26) + std::abs(p[1] - 26) + std::abs(p[2] - 31) > 24;
            }
        return n;
    }
};

TEST_F(TemplatePreviewTest, Scenery)
{
    std::vector<Cell> cells;
    const char* themes = "ABCDE";
    for (int i = 0; i < 5; ++i) {
        std::string t(1, themes[i]);
        // One row for each theme, from the top down: y is 22, 17.5, 13, 8.5 and 4.
        float y = 22 - 4.5f * i;
        cells.push_back({L + t + "/Walls Set/Wall Set", 1, y});
        cells.push_back({L + t + "/Walls Set/Wall Set", 2, y});
        cells.push_back({L + t + "/Rocks Set/Rocks Set " + std::to_string(i + 1), 4, y});
        cells.push_back({L + t + "/Flora/Forest/Forest Set 1 Variant", 6.5f, y});
        cells.push_back({L + t + "/Flora/Forest/Forest Set 2 Variant", 7.5f, y});
        // Cycles through three tree sets, so the rows show 1, 2, 3, 1, 2.
        cells.push_back({L + t + "/Flora/Tree/Tree Set " + std::to_string(i % 3 + 1) + " Variant", 10, y});
        cells.push_back({L + t + "/Flora/Bush/Bush Set " + std::to_string(i + 1) + " Variant", 13, y});
        cells.push_back({L + "A/Mud Set/A Mud Set " + std::to_string(i + 1), 15.5f, y});
        // Theme D uses its own water and bridge here; the other rows borrow those of A.
        std::string w = t == "D" ? "D" : "A";
        // Three tiles side by side at x 18, 19 and 20. With the loops below, this makes a row of
        // water, a row of bridge and another row of water.
        for (int k = 0; k < 3; ++k) cells.push_back({L + w + "/Water Set/" + w + " Water Set", 18.0f + k, y + 1});
        for (int k = 0; k < 3; ++k) cells.push_back({L + w + "/Bridge Set/Bridge Variant", 18.0f + k, y});
        for (int k = 0; k < 3; ++k) cells.push_back({L + w + "/Water Set/" + w + " Water Set", 18.0f + k, y - 1});
        std::string snow = t == "D" ? " Variant Snow" : " Variant";
        cells.push_back({C + "Buildings/House Mini " + std::to_string(i + 1) + snow, 23, y});
        // Continues the numbering of the line above, so the five rows together show houses 1 to
        // 10.
        cells.push_back({C + "Buildings/House Mini " + std::to_string(i + 6) + snow, 26, y});
        cells.push_back({C + "Building Remains/Building Remains Set " + std::to_string(i + 1) + " Variant", 29, y});
    }
    cells.push_back({C + "Buildings/Willage District 1 Variant", 34, 21});
    cells.push_back({C + "Buildings/Willage District 2 Variant Snow", 34, 15.5f});
    cells.push_back({C + "Buildings/Town District 3 Variant", 35, 8});
    cells.push_back({C + "Limit Wall/Limit Wall", 32, 2});
    cells.push_back({C + "Wall Tunnel/Wall Tunnel", 33, 2});
    Sheet("scenery", cells, 40, 25, 0.3f);
}

TEST_F(TemplatePreviewTest, Bases)
{
    // Bases are spread by hand over a sheet of 38 by 18. When adding one, keep its centre on art,
    // because only the middle of the cell is examined.
    Sheet("bases",
          {{C + "Base/Base Mini/Base Mini 1 Variant", 2, 15}, {C + "Base/Base Mini/Base Mini 3 Variant", 2, 11},
           {C + "Base/Base Small/Base Small Set 1 Variant", 7, 14}, {C + "Base/Base Big/Base Big Set 1 Variant", 15, 13},
           {C + "Base/Base Big/Base Big Set 4 Variant", 25, 13}, {C + "Base/Base Airport/Base Airport Set 1 Variant", 7, 4},
           {C + "Base/Base Airport/Base Airport Set 2 Variant", 19, 4}, {C + "Base/Base Harbour/Base Harbour Set 1 Variant", 28, 4},
           {C + "Base/Base Harbour/Base Harbour Set 3 Variant", 34, 4}, {C + "Base/Base Small/Base Small Set 6 Variant", 34, 14}},
          38, 18, 0.1f);
}

TEST_F(TemplatePreviewTest, EnemiesAndEnemyObjects)
{
    std::vector<Cell> cells;
    const char* themes = "ABCDE";
    for (int i = 0; i < 5; ++i) {
        std::string t(1, themes[i]);
        float y = 13 - 2.6f * i;
        // The theme letter is used in both the folder and the name, as in "A/Movable/Enemy
        // Container MA1".
        cells.push_back({E + t + "/Movable/Enemy Container M" + t + "1", 1.5f, y});
        cells.push_back({E + t + "/Movable/Enemy Container M" + t + "18", 4, y});
        cells.push_back({E + t + "/Unmovable/Enemy Container U" + t + "2", 6.5f, y});
        cells.push_back({E + "_Enemy Boss/" + t + "/SingleCannon/Enemy Container Boss " + t + "1 SingleCannon Variant", 9.5f, y});
        cells.push_back({E + "_Enemy Boss/" + t + "/DoubleCannon/Enemy Container Boss " + t + "4 DoubleCannon Variant", 13, y});
        // Four sets to a row, numbered on from row to row: the first shows 1 to 4 and the last 17
        // to 20, at x 16, 17.6, 19.2 and 20.8.
        for (int k = 0; k < 4; ++k)
            cells.push_back({C + "Enemies Objects/Sets/EnemyObjectSet Variant " + std::to_string(4 * i + k + 1), 16.0f + 1.6f * k, y});
    }
    cells.push_back({E + "_Enemy Tower/Enemy Tower", 24, 13});
    cells.push_back({E + "_Enemy Tower/Enemy Tower Boss 1 Set", 24, 9});
    cells.push_back({E + "_Enemy Tower/Enemy Tower Boss 2 Set", 24, 4});
    cells.push_back({C + "Enemies Objects/Sets/EnemyObjectSet Variant 17", 27.5f, 12});
    cells.push_back({C + "Enemies Objects/Sets/EnemyObjectSet Variant 20", 27.5f, 8});
    Sheet("enemies", cells, 30, 15, 0.1f);
}

TEST_F(TemplatePreviewTest, PickupsEffectsAndRemains)
{
    std::vector<Cell> cells;
    const std::string P = C + "Collectable Objects/";
    // The loop counter is both the set number and the column, 1.5 units apart, so set 1 is at x =
    // 1.5 and set 5 at 7.5.
    for (int r = 1; r <= 5; ++r) cells.push_back({P + "Energy Set/Energy Set " + std::to_string(r), 1.5f * r, 14});
    for (int r = 1; r <= 6; ++r) cells.push_back({P + "Weapon Set/Weapon Set " + std::to_string(r), 1.5f * r, 12});
    for (int r = 1; r <= 5; ++r) cells.push_back({P + "Health Set/Health Set " + std::to_string(r), 1.5f * r, 10});
    for (int r = 1; r <= 8; ++r)
        cells.push_back({P + "Weapon Set Rewarded/Weapon Set Rewarded " + std::to_string(r), 1.5f * r, 8});
    cells.push_back({P + "Award/Award", 11, 14});
    cells.push_back({"Prefabs/_Mandatory Elements/_Finish Position/Finish Position", 14, 13});
    const std::vector<std::string> explosions = {"Bullet/Explosion Bullet Player A", "Bullet/Explosion Bullet Player C",
                                                 "Bullet/Explosion Bullet Enemy A", "Object/Explosion Object Energy",
                                                 "Object/Explosion Object Player"};
    // Explosions stand 3.3 units apart, from x = 2 to x = 15.2, which leaves the multiple
    // explosion at 20 clear of the last one.
    for (size_t i = 0; i < explosions.size(); ++i)
        cells.push_back({C + "Explosion/" + explosions[i], 2 + 3.3f * i, 4.5f});
    cells.push_back({C + "Effects/Multi Explossion Effect 1", 20, 4.5f});
    cells.push_back({C + "Effects/Explosion Effect 4 Green", 24, 4.5f});
    for (int r = 1; r <= 3; ++r) cells.push_back({C + "Effects/Smoke Effect " + std::to_string(r), 16 + 2.5f * r, 9});
    cells.push_back({C + "Effects/Smoke Effect 4 Red", 26, 9});
    cells.push_back({E + "C/Remains/Enemy Remains C2", 2, 1.2f});
    cells.push_back({E + "_Enemy Tower/Enemy Tower Remains 1", 4.5f, 1.2f});
    cells.push_back({E + "_Common/Enemy Remains Platform 2", 7, 1.2f});
    cells.push_back({C + "Explosion/ExplosionRemains/Exp Remains 3", 9.5f, 1.2f});
    cells.push_back({C + "Stones/Ruins Landscape/Ruins Landscape 1", 12, 1.2f});
    cells.push_back({C + "Base/Ruins Base/Ruins Base 4", 14.5f, 1.2f});
    cells.push_back({C + "Enemies Objects/EnemyObject B Destroyed 2", 17, 1.2f});
    // The run time matters here: 0.15 seconds is 10 frames, and the explosions and smoke must
    // still be visible then. Effects that play once can be gone after a longer run, leaving their
    // cells empty.
    Sheet("pickups and effects", cells, 28, 16, 0.15f);
}

} // namespace
