/*
 * Builds member descriptions and compares a class found in a stream with the one a caller expects.
 * The factories and NrbfReader have to leave unused fields at the same defaults, because equality
 * compares each field, used or not.
 */
#include "platform/serial/NrbfClassInfo.h"

#include "platform/serial/NrbfError.h"
#include "platform/serial/NrbfValue.h"

namespace engine {

NrbfMemberInfo NrbfMemberInfo::Primitive(std::string name, NrbfPrimitiveType type)
{
    return {std::move(name), NrbfBinaryType::Primitive, type, {}, {}};
}

NrbfMemberInfo NrbfMemberInfo::PrimitiveArray(std::string name, NrbfPrimitiveType elementType)
{
    return {std::move(name), NrbfBinaryType::PrimitiveArray, elementType, {}, {}};
}

NrbfMemberInfo NrbfMemberInfo::String(std::string name)
{
    // Int32 has no meaning for a string member; it repeats the field's default, which NrbfReader
    // also leaves in place. Another value here would make equal members compare unequal.
    return {std::move(name), NrbfBinaryType::String, NrbfPrimitiveType::Int32, {}, {}};
}

NrbfMemberInfo NrbfMemberInfo::Class(std::string name, std::string className, std::string libraryName)
{
    return {std::move(name), NrbfBinaryType::Class, NrbfPrimitiveType::Int32, std::move(className),
        std::move(libraryName)};
}

// An Int32 array member called scores comes out as 'scores' (Int32[]), with the quotes included.
std::string NrbfMemberInfo::Describe() const
{
    std::string type;
    switch (binaryType) {
    case NrbfBinaryType::Primitive: type = NrbfPrimitiveTypeName(primitiveType); break;
    case NrbfBinaryType::PrimitiveArray: type = std::string(NrbfPrimitiveTypeName(primitiveType)) + "[]"; break;
    case NrbfBinaryType::String: type = "String"; break;
    case NrbfBinaryType::Class: type = "class " + className + " of '" + libraryName + "'"; break;
    }
    return "'" + name + "' (" + type + ")";
}

void NrbfClassInfo::RequireSameLayoutAs(const NrbfClassInfo& expected) const
{
    if (name != expected.name) {
        throw NrbfError("expected class '" + expected.name + "', found class '" + name + "'");
    }
    if (libraryName != expected.libraryName) {
        throw NrbfError("class '" + name + "' comes from library '" + libraryName + "', expected '" +
            expected.libraryName + "'");
    }
    // Only positions present in both lists are compared, so a differing member is reported ahead
    // of a differing count. With members a, c found and a, b, c expected, the message names member
    // 2, counted from 1.
    for (size_t i = 0; i < members.size() && i < expected.members.size(); ++i) {
        if (members[i] != expected.members[i]) {
            throw NrbfError("class '" + name + "' member " + std::to_string(i + 1) + " is " + members[i].Describe() +
                ", expected " + expected.members[i].Describe());
        }
    }
    // Reached only when the shorter list matches the start of the longer one.
    if (members.size() != expected.members.size()) {
        throw NrbfError("class '" + name + "' has " + std::to_string(members.size()) + " members, expected " +
            std::to_string(expected.members.size()));
    }
}

} // namespace engine
