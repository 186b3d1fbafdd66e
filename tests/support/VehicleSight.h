#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/ScreenRect.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

// Where the player's vehicle is on the screen, judged against the free play area: the
// safe area less every image the HUD shows, each grown by half the vehicle's box (and to
// the screen's edge where the gap left is narrower than two vehicles).
struct VehicleSight {
    engine::Vector2 centre;
    // Half the diagonal of the vehicle's box on the screen, in pixels.
    float halfBox = 0.0f;
    // What shows of the vehicle on the screen: its sprite's bounds as turned now, in pixels.
    engine::ScreenRect shownBox;
    // How far the vehicle's centre is inside the free play area, in pixels; negative when it is not.
    float clearance = 0.0f;
    // The camera stands against the level's wall on the vehicle's side and cannot follow.
    bool cornered = false;
    bool onSafeArea = true;
    // The view shows nothing beyond the outer wall.
    bool viewInsideWall = true;

    // Empty when there is no vehicle or camera to judge.
    static std::optional<VehicleSight> Judge(engine::Runtime& runtime)
    {
        engine::Camera* camera = engine::Camera::GetMain();
        engine::GameObject* vehicle = runtime.Find("Player_Sprites");
        engine::GameObject* topLeftMarker = runtime.Find("Camera Limit Top-Left");
        engine::GameObject* bottomRightMarker = runtime.Find("Camera Limit Bottom-Right");
        const auto* sprite = vehicle ? vehicle->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!camera || !sprite || !topLeftMarker || !bottomRightMarker) return std::nullopt;
        // The outer edge of the boundary wall: its pixels are centred on the corner markers.
        const engine::Vector2 topLeft = engine::Vector2(topLeftMarker->GetTransform().GetPosition());
        const engine::Vector2 bottomRight = engine::Vector2(bottomRightMarker->GetTransform().GetPosition());
        const engine::Rect wall{{topLeft.x - 0.5f, bottomRight.y - 0.5f}, {bottomRight.x + 0.5f, topLeft.y + 0.5f}};
        const engine::ScreenMetrics& screen = runtime.GetSystem<engine::InputSystem>().GetScreen();
        const engine::ScreenRect safe = screen.SafeArea();
        const engine::Rect local = sprite->GetLocalRect();
        const float halfBox = 0.5f * std::hypot(local.GetSize().x, local.GetSize().y) * camera->GetPixelsPerUnit();
        const engine::Rect view = camera->GetViewRect();
        const engine::Vector2 at = sprite->GetBounds().GetCenter();

        VehicleSight sight;
        sight.centre = engine::Vector2(camera->WorldToScreenPoint({at.x, at.y, 0.0f}));
        sight.halfBox = halfBox;
        const engine::Rect bounds = sprite->GetBounds();
        const engine::Vector2 low(camera->WorldToScreenPoint({bounds.min.x, bounds.min.y, 0.0f}));
        const engine::Vector2 high(camera->WorldToScreenPoint({bounds.max.x, bounds.max.y, 0.0f}));
        sight.shownBox = engine::ScreenRect::FromMinMax({std::min(low.x, high.x), std::min(low.y, high.y)},
                                                        {std::max(low.x, high.x), std::max(low.y, high.y)});
        sight.clearance = Clearance(sight.centre, halfBox, safe, HudRects(runtime));
        sight.onSafeArea = safe.Contains(sight.centre);
        sight.viewInsideWall = view.min.x >= wall.min.x - 1e-3f && view.max.x <= wall.max.x + 1e-3f &&
                               view.min.y >= wall.min.y - 1e-3f && view.max.y <= wall.max.y + 1e-3f;
        const engine::Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
        sight.cornered =
            (sight.centre.x < size.x * 0.5f ? view.min.x <= wall.min.x + 1e-3f : view.max.x >= wall.max.x - 1e-3f) ||
            (sight.centre.y < size.y * 0.5f ? view.min.y <= wall.min.y + 1e-3f : view.max.y >= wall.max.y - 1e-3f);
        return sight;
    }

    // Every image the HUD shows over the play, found by walking the laid-out canvas.
    static std::vector<engine::ScreenRect> HudRects(engine::Runtime& runtime)
    {
        std::vector<engine::ScreenRect> rects;
        for (const char* root : {"Game Controls", "HUD", "Button Pause", "Button Weapon Change"})
            if (engine::GameObject* object = runtime.Find(root, true)) Collect(*object, rects);
        return rects;
    }

    static float Clearance(engine::Vector2 centre, float halfBox, const engine::ScreenRect& safe,
                           const std::vector<engine::ScreenRect>& hud)
    {
        float clearance = std::min({centre.x - halfBox - safe.x, safe.x + safe.width - centre.x - halfBox,
                                    centre.y - halfBox - safe.y, safe.y + safe.height - centre.y - halfBox});
        for (const engine::ScreenRect& r : hud) {
            engine::Vector2 min = r.Min(), max = r.Max();
            if (min.x - safe.x < 4.0f * halfBox) min.x = safe.x;
            if (min.y - safe.y < 4.0f * halfBox) min.y = safe.y;
            if (safe.x + safe.width - max.x < 4.0f * halfBox) max.x = safe.x + safe.width;
            if (safe.y + safe.height - max.y < 4.0f * halfBox) max.y = safe.y + safe.height;
            const float outside = std::max({min.x - halfBox - centre.x, centre.x - max.x - halfBox,
                                            min.y - halfBox - centre.y, centre.y - max.y - halfBox});
            clearance = std::min(clearance, outside);
        }
        return clearance;
    }

    // The screen rectangles of the images shown under an object, itself included.
    static void Collect(engine::GameObject& object, std::vector<engine::ScreenRect>& rects)
    {
        if (!object.GetActiveInHierarchy()) return;
        for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) {
            const auto* rect = object.GetComponent<engine::UIRect>();
            if (g->IsActiveAndEnabled() && g->color.a > 0.0f && rect && !rect->GetScreenRect().IsEmpty())
                rects.push_back(rect->GetScreenRect());
        }
        for (const auto& child : object.GetChildren()) Collect(*child, rects);
    }
};
