#pragma once

#include "platform/serial/NrbfTypes.h"

#include <string>
#include <vector>

namespace engine {

// One member of a class record. Fields that its kind does not use keep their defaults,
// so that two descriptions of the same member compare equal.
struct NrbfMemberInfo {
    std::string name;
    NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32; // Primitive and PrimitiveArray
    std::string className;                                      // Class
    std::string libraryName;                                    // Class

    static NrbfMemberInfo Primitive(std::string name, NrbfPrimitiveType type);
    static NrbfMemberInfo PrimitiveArray(std::string name, NrbfPrimitiveType elementType);
    static NrbfMemberInfo String(std::string name);
    static NrbfMemberInfo Class(std::string name, std::string className, std::string libraryName);

    // "name (Int32[])", for error messages.
    std::string Describe() const;
    bool operator==(const NrbfMemberInfo&) const = default;
};

// A class's full name, the library it lives in and its members in stream order.
struct NrbfClassInfo {
    std::string name;
    std::string libraryName;
    std::vector<NrbfMemberInfo> members;

    // Throws NrbfError naming the first difference from the expected layout.
    void RequireSameLayoutAs(const NrbfClassInfo& expected) const;
    bool operator==(const NrbfClassInfo&) const = default;
};

} // namespace engine
