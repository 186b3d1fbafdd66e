/*
 * Looks up the nodes of a graph by id and kind, and checks that the graph is consistent. The typed
 * accessors go through NodeAt, which throws rather than returning a missing or mismatched node.
 * Validate visits each node once and passes class instances to ValidateObject, which pairs values
 * with members for ValidateMember. A reference is checked by the kind of its target without
 * descending into it, so cycles do not lead to endless recursion.
 */
#include "platform/serial/NrbfDocument.h"

#include "platform/serial/NrbfError.h"

namespace engine {

// The result refers into the nodes map, so it lasts only as long as that node stays there. The
// kind text serves the error message and has to describe T.
template <typename T>
const T& NrbfDocument::NodeAt(int32_t id, const char* kind) const
{
    const auto found = nodes.find(id);
    if (found == nodes.end()) {
        throw NrbfError("object id " + std::to_string(id) + " is never defined");
    }
    const T* node = std::get_if<T>(&found->second);
    if (!node) {
        throw NrbfError("object id " + std::to_string(id) + " is not " + kind);
    }
    return *node;
}

const NrbfObject& NrbfDocument::Root() const
{
    return ObjectAt(rootId);
}

const NrbfObject& NrbfDocument::ObjectAt(int32_t id) const
{
    return NodeAt<NrbfObject>(id, "a class instance");
}

const NrbfPrimitiveArray& NrbfDocument::ArrayAt(int32_t id) const
{
    return NodeAt<NrbfPrimitiveArray>(id, "a primitive array");
}

const std::string& NrbfDocument::StringAt(int32_t id) const
{
    return NodeAt<std::string>(id, "a string");
}

// The root is only required to exist here; Root() additionally demands that it is a class
// instance.
void NrbfDocument::Validate() const
{
    if (!nodes.contains(rootId)) {
        throw NrbfError("the root object id " + std::to_string(rootId) + " is never defined");
    }
    for (const auto& [id, node] : nodes) {
        if (id == 0) {
            throw NrbfError("object id 0 is not allowed");
        }
        if (const auto* object = std::get_if<NrbfObject>(&node)) {
            ValidateObject(id, *object);
        } else if (const auto* array = std::get_if<NrbfPrimitiveArray>(&node)) {
            for (const auto& element : array->elements) {
                // Each element is a variant carrying its own type, so a document built in memory
                // could mix types within one array.
                if (NrbfPrimitiveTypeOf(element) != array->elementType) {
                    throw NrbfError("array " + std::to_string(id) + " of " + NrbfPrimitiveTypeName(array->elementType) +
                        " holds a " + NrbfPrimitiveTypeName(NrbfPrimitiveTypeOf(element)));
                }
            }
        }
    }
}

void NrbfDocument::ValidateObject(int32_t id, const NrbfObject& object) const
{
    // Must come before the dereference below, as the shared pointer may be empty in a document
    // built by hand.
    if (!object.classInfo) {
        throw NrbfError("object " + std::to_string(id) + " has no class");
    }
    const NrbfClassInfo& info = *object.classInfo;
    // The loop below indexes values by member position, so unequal counts would read past the end
    // or leave values unchecked.
    if (object.values.size() != info.members.size()) {
        throw NrbfError("object " + std::to_string(id) + " of class '" + info.name + "' has " +
            std::to_string(object.values.size()) + " values for " + std::to_string(info.members.size()) + " members");
    }
    for (size_t i = 0; i < info.members.size(); ++i) {
        ValidateMember(info, info.members[i], object.values[i]);
    }
}

void NrbfDocument::ValidateMember(const NrbfClassInfo& owner, const NrbfMemberInfo& member, const NrbfValue& value) const
{
    // This throws on each call, so the code after a failed check can rely on the pointer or
    // iterator that was tested.
    const auto fail = [&](const std::string& problem) {
        throw NrbfError("member " + member.Describe() + " of class '" + owner.name + "' " + problem);
    };
    if (member.binaryType == NrbfBinaryType::Primitive) {
        const auto* primitive = std::get_if<NrbfPrimitive>(&value);
        if (!primitive || NrbfPrimitiveTypeOf(*primitive) != member.primitiveType) {
            fail("holds a value of another type");
        }
        return;
    }
    // Null is accepted for strings, arrays and class instances alike; primitive members have
    // already returned above.
    if (std::holds_alternative<NrbfNull>(value)) {
        return;
    }
    const auto* reference = std::get_if<NrbfReference>(&value);
    if (!reference) {
        fail("holds an inline primitive instead of a reference");
    }
    const auto found = nodes.find(reference->id);
    if (found == nodes.end()) {
        fail("refers to object id " + std::to_string(reference->id) + ", which is never defined");
    }
    const NrbfNode& target = found->second;
    const std::string at = " at object id " + std::to_string(reference->id);
    switch (member.binaryType) {
    case NrbfBinaryType::String:
        if (!std::holds_alternative<std::string>(target)) {
            fail("refers to something other than a string" + at);
        }
        break;
    case NrbfBinaryType::PrimitiveArray: {
        const auto* array = std::get_if<NrbfPrimitiveArray>(&target);
        if (!array || array->elementType != member.primitiveType) {
            fail("refers to something other than an array of its element type" + at);
        }
        break;
    }
    // The target's class is matched by name and library, not by its member list. Its classInfo is
    // tested here too, because nodes are visited in id order: object 1 may refer to object 2
    // before ValidateObject has seen object 2.
    case NrbfBinaryType::Class: {
        const auto* object = std::get_if<NrbfObject>(&target);
        if (!object || !object->classInfo || object->classInfo->name != member.className ||
            object->classInfo->libraryName != member.libraryName) {
            fail("refers to something other than an instance of its class" + at);
        }
        break;
    }
    // Primitive members returned earlier; the case only completes the switch.
    case NrbfBinaryType::Primitive: break;
    }
}

} // namespace engine
