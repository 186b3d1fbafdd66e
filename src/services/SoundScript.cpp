/*
 * Exposes a sound record's fields and derives the clip's short name.
 */
#include "services/SoundScript.h"

void SoundScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("clip", clip);
    v.Field("name", name);
    v.Field("isThemeType", isThemeType);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
}

std::string SoundScript::ClipName() const
{
    // "Audio/FX/Click" gives "Click"; without a slash the whole path is returned.
    size_t slash = clip.path.rfind('/');
    return slash == std::string::npos ? clip.path : clip.path.substr(slash + 1);
}
