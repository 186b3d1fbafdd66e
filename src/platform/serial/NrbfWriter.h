#pragma once

#include "platform/serial/NrbfByteWriter.h"
#include "platform/serial/NrbfDocument.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Writes the graph reachable from a document's root the way the reference serializer
// lays it out: the root first, strings inline where first used, other referenced nodes
// afterwards in the order they were first referenced, each library record just before
// its first use, and a class's metadata only once (later instances reuse it by id).
class NrbfWriter {
public:
    // Throws NrbfError if the document is inconsistent (see NrbfDocument::Validate).
    static std::vector<uint8_t> Write(const NrbfDocument& document);

private:
    explicit NrbfWriter(const NrbfDocument& document);

    void WriteNode(int32_t id);
    void WriteObject(int32_t id, const NrbfObject& object);
    void WriteClassMetadata(int32_t id, const NrbfClassInfo& info);
    void WriteMemberValue(const NrbfMemberInfo& member, const NrbfValue& value);
    void WriteStringRecord(int32_t id, const std::string& text);
    void WritePrimitiveArray(int32_t id, const NrbfPrimitiveArray& array);
    // Writes the library record on first use. Library ids take the smallest positive
    // numbers that no written object uses, so ids never collide. Nodes the root cannot
    // reach are not written, so they must not shift the ids: otherwise reading the output
    // and writing it again would number the libraries differently.
    int32_t LibraryId(const std::string& name);

    const NrbfDocument& _document;
    NrbfByteWriter _out;
    std::deque<int32_t> _pending;
    std::set<int32_t> _seen;
    // Every id the root reaches, which is every id the output defines.
    std::set<int32_t> _reachable;
    std::map<std::string, int32_t> _libraryIds;
    int32_t _lastLibraryId = 0;
    // The object id that carried each class's metadata, by library and class name.
    std::map<std::pair<std::string, std::string>, int32_t> _metadataIds;
};

} // namespace engine
