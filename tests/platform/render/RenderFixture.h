/*
 * Prepares a runtime whose sprites load from the render test fixtures, and builds cameras and
 * sprites for the tests that derive from it. The content root and the sprite cache are shared by
 * the whole process, so the constructor saves and replaces the root and the destructor puts it
 * back.
 */
#pragma once
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "SceneFixture.h"

// A runtime whose content folder is the render fixtures, with helpers to place a camera
// and sprites.
class RenderFixture : public SceneFixture {
protected:
    RenderFixture() : _previousRoot(engine::Resources::GetContentRoot())
    {
        engine::Resources::SetContentRoot(std::filesystem::path(TANKRAID_TESTS_DIR) / "platform/render/fixtures");
        // Sprites are named by paths relative to the root, so a cached one from another root could
        // stand in for a fixture of the same path.
        engine::SpriteLibrary::ClearCache();
        // The runtime owns the system; this is a borrowed pointer.
        system = &runtime->GetSystem<engine::RenderSystem>();
    }
    ~RenderFixture() override
    {
        engine::Resources::SetContentRoot(_previousRoot);
        engine::SpriteLibrary::ClearCache();
    }

    // Tags the camera as the main one; size is half the height of the view in world units.
    engine::Camera* MakeCamera(engine::Vector3 position, float size)
    {
        engine::GameObject* o = runtime->CreateGameObject("Main Camera");
        o->tag = engine::Camera::MAIN_CAMERA_TAG;
        o->GetTransform().SetPosition(position);
        auto* camera = o->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        return camera;
    }
    engine::SpriteRenderer* MakeSprite(const char* path, engine::Vector3 position, int order = 0)
    {
        engine::GameObject* o = runtime->CreateGameObject(path);
        o->GetTransform().SetPosition(position);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        // Given without an extension, such as Sprites/Red.
        r->sprite.path = path;
        r->sortingOrder = order;
        return r;
    }

    engine::RenderSystem* system;

private:
    std::filesystem::path _previousRoot;
};
