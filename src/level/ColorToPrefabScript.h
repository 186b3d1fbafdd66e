#pragma once
#include <string>
#include <vector>

#include "platform/assets/TemplateAsset.h"
#include "platform/scene/Color.h"
#include "platform/scene/FieldVisitor.h"

// One row of the colour table: the map colour of a kind, the kind's name (whose fixed
// words decide what is built) and its templates.
class ColorToPrefabScript {
public:
    engine::Color color;
    std::string prefabNameToInitiate;
    std::vector<engine::TemplateAsset> prefabsArray;

    void Reflect(engine::FieldVisitor& v);
};
