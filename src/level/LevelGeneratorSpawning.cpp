// Effects, explosions, remains and ruins made by name during play.
#include "level/LevelGeneratorScript.h"
#include "level/NamedObjectTable.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Runtime.h"

using engine::GameObject;
using engine::Log;

// Looks the name up in the table, builds the path and copies the template at the selected object's
// place. An unknown name does not return early: the path stays empty, no copy is made, and the
// caller receives the empty object, removed after the delay.
GameObject* LevelGeneratorScript::GenerateObject(const std::string& objectName, GameObject* selectedObject)
{
    const NamedObjectTable::Entry* entry = NamedObjectTable::Find(objectName);
    std::string path;
    placementEnum placement = placementEnum::RandomTurn;
    bool isRemovedAfterDelay = true;
    if (!entry) {
        Log::Error("Nie moge wygenerowac " + objectName);
    } else {
        // Refreshes the theme before the path is composed from it; a level number without a theme
        // gives A.
        if (entry->form == NamedObjectTable::pathFormEnum::ThemedRemains)
            currentTheme = ReturnThemeForGivenSceneNumber(currentSceneNumber);
        // An entry without variants skips the draw and passes 0.
        path = NamedObjectTable::Path(*entry, currentTheme, entry->variants > 0 ? Draw(1, entry->variants) : 0);
        placement = entry->placement;
        isRemovedAfterDelay = entry->isRemovedAfterDelay;
    }

    // The caller always gets an object; when a copy is made this one is a leftover that
    // the game manager's sweep removes.
    GameObject* result = GetRuntime().CreateGameObject();
    const GameObject* source = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    GameObject* copy = nullptr;
    // Without a selected object there is no place to copy to, so the empty object is returned.
    if (source && selectedObject) {
        const engine::Transform& at = selectedObject->GetTransform();
        float rotation = 0.0f;
        switch (placement) {
        // A turn in whole degrees, from 0 to 359.
        case placementEnum::RandomTurn: rotation = float(engine::Random::Range(0, 360)); break;
        case placementEnum::TemplateTurn: rotation = source->GetTransform().GetRotation(); break;
        case placementEnum::SameTurn: rotation = at.GetRotation(); break;
        }
        copy = Copy(*source, at.GetPosition(), rotation, Generated_Elements.Get());
    }
    if (copy) result = copy;
    else Log::Message("Nie moge instanciate prefabrykatu w sciezce : " + path);

    // The timer is set on whatever is returned, copy or empty object.
    if (isRemovedAfterDelay) StartCoroutine(DestroyGeneratedObject(result, NamedObjectTable::REMOVAL_DELAY_SECONDS));
    return result;
}

// The reference is taken by value, so the coroutine keeps its own across the wait.
engine::Routine LevelGeneratorScript::DestroyGeneratedObject(engine::Ref<GameObject> givenObject, float delayTime)
{
    co_await engine::WaitForSeconds{delayTime};
    // Resolved only after the wait, since the object may have been removed in the meantime.
    if (GameObject* object = givenObject.Get()) GetRuntime().Destroy(object);
}
