/*
 * Converts the save record to and from a two-node serialized document: a root object, plus an
 * Int32 array node when progress data is present. Encode builds the nodes and passes them to the
 * writer. Decode reads the document, compares its class description with the shared layout, and
 * then picks values by position. Both directions therefore depend on one member order, and a
 * change to the layout must be matched in both methods.
 */
#include "core/GameDataFormat.h"

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

#include <memory>

using engine::NrbfMemberInfo;
using engine::NrbfPrimitiveType;

const std::string GameDataFormat::LIBRARY_NAME = "TankRaid, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string GameDataFormat::CLASS_NAME = "GameDataScript";

namespace {

constexpr int32_t ROOT_ID = 1;
constexpr int32_t ARRAY_ID = 3;

// Built on the first call and then shared by pointer with the root objects Encode creates. It
// copies CLASS_NAME and LIBRARY_NAME, so it must not be called from another file's static
// initialiser, which may run before those strings exist.
const std::shared_ptr<const engine::NrbfClassInfo>& SharedLayout()
{
    static const auto layout = std::make_shared<const engine::NrbfClassInfo>(engine::NrbfClassInfo{
        GameDataFormat::CLASS_NAME,
        GameDataFormat::LIBRARY_NAME,
        {
            NrbfMemberInfo::PrimitiveArray("_levelsStatusArrayData", NrbfPrimitiveType::Int32),
            NrbfMemberInfo::Primitive("_wasGameRatedInGooglePlayStore", NrbfPrimitiveType::Boolean),
            NrbfMemberInfo::Primitive("_reservedFlag", NrbfPrimitiveType::Boolean),
            NrbfMemberInfo::Primitive("_timestampMomentWhenAdsBonusExpires", NrbfPrimitiveType::DateTime),
            NrbfMemberInfo::Primitive("_musicVolume", NrbfPrimitiveType::Single),
            NrbfMemberInfo::Primitive("_soundEffectsVolume", NrbfPrimitiveType::Single),
        },
    });
    return layout;
}

// Only called after the document has been validated against the layout.
template <typename T>
T PrimitiveAt(const engine::NrbfObject& object, size_t index)
{
    // The index itself is not checked here, and a value of another type makes std::get throw.
    return std::get<T>(std::get<engine::NrbfPrimitive>(object.values[index]));
}

} // namespace

const engine::NrbfClassInfo& GameDataFormat::Layout()
{
    return *SharedLayout();
}

std::vector<uint8_t> GameDataFormat::Encode(const GameDataScript& data)
{
    engine::NrbfDocument document;
    document.rootId = ROOT_ID;
    // A record without progress data keeps the null value in slot 0. An empty vector is different:
    // it still gets its own node and comes back as an empty vector, not as absent.
    engine::NrbfValue array = engine::NrbfNull{};
    if (data._levelsStatusArrayData) {
        engine::NrbfPrimitiveArray entries{NrbfPrimitiveType::Int32, {}};
        entries.elements.assign(data._levelsStatusArrayData->begin(), data._levelsStatusArrayData->end());
        document.nodes.emplace(ARRAY_ID, std::move(entries));
        array = engine::NrbfReference{ARRAY_ID};
    }
    // Values go in by position, array first and effects volume last, exactly as SharedLayout lists
    // them. Swapping the two booleans or the two floats would still compile but store them under
    // each other's names.
    document.nodes.emplace(ROOT_ID,
        engine::NrbfObject{SharedLayout(),
            {array, engine::NrbfPrimitive{data._wasGameRatedInGooglePlayStore}, engine::NrbfPrimitive{data._reservedFlag},
                engine::NrbfPrimitive{data._timestampMomentWhenAdsBonusExpires}, engine::NrbfPrimitive{data._musicVolume},
                engine::NrbfPrimitive{data._soundEffectsVolume}}});
    return engine::NrbfWriter::Write(document);
}

GameDataScript GameDataFormat::Decode(std::span<const uint8_t> bytes)
{
    const engine::NrbfDocument document = engine::NrbfReader::Read(bytes);
    const engine::NrbfObject& root = document.Root();
    // This check has to come before the indexed reads below, which take the number, order and
    // types of the members for granted.
    root.classInfo->RequireSameLayoutAs(Layout());

    GameDataScript data;
    // Any value other than a reference leaves the optional empty, which the game manager answers
    // by resetting progress.
    if (const auto* reference = std::get_if<engine::NrbfReference>(&root.values[0])) {
        std::vector<int32_t> entries;
        const auto& elements = document.ArrayAt(reference->id).elements;
        entries.reserve(elements.size());
        for (const auto& element : elements) {
            entries.push_back(std::get<int32_t>(element));
        }
        data._levelsStatusArrayData = std::move(entries);
    }
    data._wasGameRatedInGooglePlayStore = PrimitiveAt<bool>(root, 1);
    data._reservedFlag = PrimitiveAt<bool>(root, 2);
    data._timestampMomentWhenAdsBonusExpires = PrimitiveAt<engine::DateTime>(root, 3);
    data._musicVolume = PrimitiveAt<float>(root, 4);
    data._soundEffectsVolume = PrimitiveAt<float>(root, 5);
    return data;
}
