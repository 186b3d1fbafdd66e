#pragma once

#include "platform/serial/NrbfByteReader.h"
#include "platform/serial/NrbfDocument.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace engine {

// Reads one complete binary serialization stream of plain class graphs: class records
// (with their metadata or reusing an earlier one), libraries, strings, single-dimension
// primitive arrays, references and nulls. Anything else, any id used twice or never
// defined, and any byte after the message end is refused.
class NrbfReader {
public:
    // Throws NrbfError describing the first fault.
    static NrbfDocument Read(std::span<const uint8_t> bytes);

private:
    explicit NrbfReader(std::span<const uint8_t> bytes) : _in(bytes) {}

    void ReadHeader();
    // False once the message end has been read.
    bool ReadTopLevelRecord();
    void ReadLibrary();
    void ReadClassWithMembersAndTypes();
    void ReadClassWithId();
    void ReadObjectValues(int32_t objectId, std::shared_ptr<const NrbfClassInfo> classInfo);
    NrbfValue ReadMemberValue(const NrbfMemberInfo& member);
    int32_t ReadStringRecord();
    void ReadPrimitiveArray();
    NrbfBinaryType ReadBinaryType(const std::string& memberName);
    const std::string& ReadLibraryReference(const char* user);
    // Reads a new object or library id: neither 0 nor used before.
    int32_t ReadNewId();

    NrbfByteReader _in;
    NrbfDocument _document;
    std::set<int32_t> _usedIds;
    std::map<int32_t, std::string> _libraries;
    // Class metadata by the id of the object whose record carried it.
    std::map<int32_t, std::shared_ptr<const NrbfClassInfo>> _metadata;
    // Every class declared so far, by library and class name: one layout per class.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const NrbfClassInfo>> _classes;
};

} // namespace engine
