/*
 * Hands a row's three settings to a field visitor by name.
 */
#include "level/ColorToPrefabScript.h"

void ColorToPrefabScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("color", color);
    v.Field("prefabNameToInitiate", prefabNameToInitiate);
    v.Field("prefabsArray", prefabsArray);
}
