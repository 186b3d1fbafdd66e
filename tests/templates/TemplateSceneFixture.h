/*
 * Puts game templates into a live world and draws them into an off-screen image. The constructor
 * points the resource loader at the game's content first, so Place can load by path. Look creates
 * the backend and the camera together; both members are null until it has run.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

// Copies of the game's templates in a running world, drawn off screen.
class TemplateSceneFixture : public SceneFixture {
protected:
    static constexpr int PIXELS_PER_UNIT = 32;

    TemplateSceneFixture() { engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR); }

    // Throws when the path yields no template, so the test stops with the path in the message
    // instead of dereferencing null.
    engine::GameObject* Place(const std::string& path, engine::Vector3 at, float rotation = 0)
    {
        const engine::GameObject* t = engine::Resources::LoadTemplate(path);
        if (!t) throw std::runtime_error("no template at " + path);
        return runtime->Instantiate(*t, at, rotation);
    }

    // A camera over the world rectangle centred at `centre`, `width` x `height` units.
    void Look(engine::Vector3 centre, float width, float height)
    {
        // A view of 20 x 10 units becomes an image of 640 x 320 pixels; a fraction of a pixel is
        // cut off.
        backend = std::make_shared<engine::OffscreenBackend>(int(width * PIXELS_PER_UNIT), int(height * PIXELS_PER_UNIT));
        runtime->GetSystem<engine::RenderSystem>().SetBackend(backend);
        engine::GameObject* o = runtime->CreateGameObject("Main Camera");
        o->tag = engine::Camera::MAIN_CAMERA_TAG;
        o->GetTransform().SetPosition({centre.x, centre.y, -10});
        camera = o->AddComponent<engine::Camera>();
        // Half the visible height: a view 10 units high gives 5.
        camera->orthographicSize = height / 2;
        camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
    }

    static std::filesystem::path OutputFile(const std::string& name)
    {
        auto file = std::filesystem::path(TANKRAID_BINARY_DIR) / "test-output/templates" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        return file;
    }

    std::shared_ptr<engine::OffscreenBackend> backend;
    engine::Camera* camera = nullptr;
};
