#pragma once

#include "platform/serial/NrbfClassInfo.h"
#include "platform/serial/NrbfValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An instance of a class: one value per member of its class, in member order. Objects of
// one class share its description, as the stream shares the metadata.
struct NrbfObject {
    std::shared_ptr<const NrbfClassInfo> classInfo;
    std::vector<NrbfValue> values;

    bool operator==(const NrbfObject& other) const
    {
        const bool sameClass = classInfo == other.classInfo || (classInfo && other.classInfo && *classInfo == *other.classInfo);
        return sameClass && values == other.values;
    }
};

using NrbfNode = std::variant<NrbfObject, std::string, NrbfPrimitiveArray>;

// A whole serialized graph: every node by its object id, and which one is the root.
// References are ids, so cycles and shared nodes need no ownership tricks.
struct NrbfDocument {
    int32_t rootId = 1;
    std::map<int32_t, NrbfNode> nodes;

    // Throws NrbfError unless the root exists, no id is 0, every value matches its member's
    // declared type and every reference names a node of the kind its member expects.
    void Validate() const;
    bool operator==(const NrbfDocument&) const = default;

    // These throw NrbfError when the id is missing or names another kind of node.
    const NrbfObject& Root() const;
    const NrbfObject& ObjectAt(int32_t id) const;
    const NrbfPrimitiveArray& ArrayAt(int32_t id) const;
    const std::string& StringAt(int32_t id) const;

private:
    template <typename T>
    const T& NodeAt(int32_t id, const char* kind) const;
    void ValidateObject(int32_t id, const NrbfObject& object) const;
    void ValidateMember(const NrbfClassInfo& owner, const NrbfMemberInfo& member, const NrbfValue& value) const;
};

} // namespace engine
