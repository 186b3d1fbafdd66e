/*
 * Declares the component that lends its containers to short-lived texts.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class AudioManagerScript;

// Floating point texts over the play field, from a small pool of containers.
class CanvasCameraScript : public engine::Component {
public:
    // The number of entries limits how many texts can show at once; an inactive entry is free.
    std::vector<engine::Ref<engine::GameObject>> pointsContainerArray;
    // The place given for the latest text that found a free container.
    engine::Ref<engine::GameObject> targetedObject;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    void DisplayTemporatyTextInUI(engine::GameObject* objectAsDisplayablePlace, const std::string& textToDisplay,
                                  int givenFontSize = 30);
    engine::Routine DisplayCollectedPointsAmoutWithDelay(engine::Ref<engine::GameObject> objectAsDisplayablePlace,
                                                         std::string textToDisplay, float givenDelay);

private:
    // Holds a Ref rather than a raw pointer across the wait.
    engine::Routine HideContainerWithDelay(engine::Ref<engine::GameObject> container, float givenDelay);

    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
};
