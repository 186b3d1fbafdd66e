/*
 * Turns a byte stream into a validated document. Read takes the header, then one top-level record
 * after another until the message end, and finally checks the graph as a whole. Objects, strings,
 * arrays and libraries draw their ids from one shared set. Libraries and class metadata must be
 * defined before they are used, whereas object references may point forward, because only the
 * final Validate resolves them.
 */
#include "platform/serial/NrbfReader.h"

#include "platform/serial/NrbfError.h"

namespace engine {

NrbfDocument NrbfReader::Read(std::span<const uint8_t> bytes)
{
    NrbfReader reader(bytes);
    reader.ReadHeader();
    while (reader.ReadTopLevelRecord()) {
    }
    if (reader._in.Remaining() > 0) {
        reader._in.Fail(std::to_string(reader._in.Remaining()) + " bytes follow the message end");
    }
    // Has to wait until the last record is read, since a member may refer to an object that comes
    // later in the stream.
    reader._document.Validate();
    // The document is a member of the reader, not a local variable, so without the move it would
    // be copied.
    return std::move(reader._document);
}

// The fields are consumed in stream order: record type, root id, header id, major version, minor
// version. Reordering the reads would assign the numbers to the wrong fields.
void NrbfReader::ReadHeader()
{
    const uint8_t type = _in.ReadByte();
    if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
        _in.Fail("not a serialization stream: it starts with record type " + std::to_string(type));
    }
    _document.rootId = _in.ReadInt32();
    if (_document.rootId == 0) {
        _in.Fail("the header names root object id 0");
    }
    const int32_t headerId = _in.ReadInt32();
    if (headerId != -1) {
        _in.Fail("header id is " + std::to_string(headerId) + ", expected -1");
    }
    const int32_t major = _in.ReadInt32();
    const int32_t minor = _in.ReadInt32();
    if (major != 1 || minor != 0) {
        _in.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
    }
}

bool NrbfReader::ReadTopLevelRecord()
{
    const uint8_t type = _in.ReadByte();
    // The enum has a fixed underlying type, so casting an unknown byte is well defined and lands
    // in the default case. So do known kinds that may not stand at top level, such as a null, a
    // member reference or a second header.
    switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::MessageEnd: return false;
    case NrbfRecordType::BinaryLibrary: ReadLibrary(); break;
    case NrbfRecordType::ClassWithMembersAndTypes: ReadClassWithMembersAndTypes(); break;
    case NrbfRecordType::ClassWithId: ReadClassWithId(); break;
    case NrbfRecordType::BinaryObjectString: ReadStringRecord(); break;
    case NrbfRecordType::ArraySinglePrimitive: ReadPrimitiveArray(); break;
    default: _in.Fail("unsupported record type " + std::to_string(type));
    }
    return true;
}

int32_t NrbfReader::ReadNewId()
{
    const int32_t id = _in.ReadInt32();
    if (id == 0) {
        _in.Fail("id 0 is not allowed");
    }
    // The insert reports false when the id is already taken. Because the set is shared, a library
    // and an object cannot have the same id either, and the later emplace calls into nodes do not
    // meet an existing key.
    if (!_usedIds.insert(id).second) {
        _in.Fail("duplicate id " + std::to_string(id));
    }
    return id;
}

void NrbfReader::ReadLibrary()
{
    const int32_t id = ReadNewId();
    _libraries[id] = _in.ReadString();
}

// The returned reference stays valid while more libraries are added, because std::map does not
// move its elements.
const std::string& NrbfReader::ReadLibraryReference(const char* user)
{
    const int32_t id = _in.ReadInt32();
    const auto found = _libraries.find(id);
    if (found == _libraries.end()) {
        _in.Fail(std::string(user) + " names library id " + std::to_string(id) + ", which no earlier record defines");
    }
    return found->second;
}

NrbfBinaryType NrbfReader::ReadBinaryType(const std::string& memberName)
{
    const uint8_t number = _in.ReadByte();
    switch (static_cast<NrbfBinaryType>(number)) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::String:
    case NrbfBinaryType::Class:
    case NrbfBinaryType::PrimitiveArray: return static_cast<NrbfBinaryType>(number);
    }
    _in.Fail("member '" + memberName + "' has unsupported member type " + std::to_string(number));
}

// The stream stores the metadata in columns: the names of all members, then all their type bytes,
// then the extra type details, then the class's library id. That is why there are three separate
// loops; merging them would read the wrong bytes. The object's own values follow directly after
// the metadata.
void NrbfReader::ReadClassWithMembersAndTypes()
{
    const int32_t id = ReadNewId();
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = _in.ReadString();
    // Each member takes at least a name length byte and a type byte.
    const size_t count = _in.ReadCount(2, "member");
    // ReadCount has already bounded the count by the bytes left, so this allocation stays in
    // proportion to the input.
    info->members.resize(count);
    std::set<std::string> names;
    for (auto& member : info->members) {
        member.name = _in.ReadString();
        if (!names.insert(member.name).second) {
            _in.Fail("class '" + info->name + "' declares member '" + member.name + "' twice");
        }
    }
    for (auto& member : info->members) {
        member.binaryType = ReadBinaryType(member.name);
    }
    for (auto& member : info->members) {
        switch (member.binaryType) {
        case NrbfBinaryType::Primitive:
        // For an array member this is the type of its elements.
        case NrbfBinaryType::PrimitiveArray: member.primitiveType = _in.ReadPrimitiveType(); break;
        case NrbfBinaryType::Class:
            member.className = _in.ReadString();
            member.libraryName = ReadLibraryReference("a member's class");
            break;
        // A string member has no extra details in the stream, so nothing may be read here.
        case NrbfBinaryType::String: break;
        }
    }
    info->libraryName = ReadLibraryReference("a class");
    // When the class is already known, emplace keeps the first description and known points to it.
    // If objects 1 and 4 both declare the same layout, both end up sharing the description read
    // with object 1.
    const auto [known, isNew] = _classes.emplace(std::make_pair(info->libraryName, info->name), info);
    if (!isNew && *known->second != *info) {
        _in.Fail("class '" + info->name + "' is declared again with other members");
    }
    _metadata[id] = known->second;
    ReadObjectValues(id, known->second);
}

void NrbfReader::ReadClassWithId()
{
    const int32_t id = ReadNewId();
    const int32_t metadataId = _in.ReadInt32();
    // Only records that carried metadata are entered in this map. If object 1 declares the class
    // and object 2 reuses it, object 3 has to name 1 again; naming 2 is refused.
    const auto found = _metadata.find(metadataId);
    if (found == _metadata.end()) {
        _in.Fail("class record reuses the metadata of object " + std::to_string(metadataId) +
            ", which no earlier class record declares");
    }
    ReadObjectValues(id, found->second);
}

void NrbfReader::ReadObjectValues(int32_t objectId, std::shared_ptr<const NrbfClassInfo> classInfo)
{
    // Every value takes at least one byte; refuse before reserving room for them.
    if (classInfo->members.size() > _in.Remaining()) {
        _in.Fail("truncated: class '" + classInfo->name + "' has more members than bytes are left");
    }
    // The parameter is moved from here, so the code below reaches the class through
    // object.classInfo.
    NrbfObject object{std::move(classInfo), {}};
    object.values.reserve(object.classInfo->members.size());
    for (const auto& member : object.classInfo->members) {
        object.values.push_back(ReadMemberValue(member));
    }
    _document.nodes.emplace(objectId, std::move(object));
}

// A primitive member's value stands in the stream without a record type byte, its type being known
// from the metadata. The other kinds start with a record type.
NrbfValue NrbfReader::ReadMemberValue(const NrbfMemberInfo& member)
{
    if (member.binaryType == NrbfBinaryType::Primitive) {
        return _in.ReadPrimitive(member.primitiveType);
    }
    const uint8_t type = _in.ReadByte();
    switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::ObjectNull: return NrbfNull{};
    case NrbfRecordType::MemberReference: {
        const int32_t id = _in.ReadInt32();
        if (id == 0) {
            _in.Fail("member '" + member.name + "' refers to id 0");
        }
        // Whether the id exists and has the right kind is left to Validate, as its record may not
        // have been read yet.
        return NrbfReference{id};
    }
    case NrbfRecordType::BinaryObjectString:
        // A string may be defined right inside the member. It becomes a node of its own and the
        // member keeps just a reference, the same form as for a string defined elsewhere. For
        // other member kinds the record falls through to the failure below.
        if (member.binaryType == NrbfBinaryType::String) {
            return NrbfReference{ReadStringRecord()};
        }
        break;
    default: break;
    }
    _in.Fail("member " + member.Describe() + " holds record type " + std::to_string(type) +
        " where a reference or null is expected");
}

// Serves both top-level strings, where the returned id is dropped, and strings inside a member.
int32_t NrbfReader::ReadStringRecord()
{
    const int32_t id = ReadNewId();
    _document.nodes.emplace(id, _in.ReadString());
    return id;
}

void NrbfReader::ReadPrimitiveArray()
{
    const int32_t id = ReadNewId();
    const int32_t length = _in.ReadInt32();
    const NrbfPrimitiveType type = _in.ReadPrimitiveType();
    if (length < 0) {
        _in.Fail("array " + std::to_string(id) + " has negative length " + std::to_string(length));
    }
    // Refused before anything is reserved. With 20 bytes left, a Double array may declare 20 / 8 =
    // 2 elements, and 3 is refused. The negative check above must come first, since the cast would
    // turn a negative length into a huge one.
    if (static_cast<size_t>(length) > _in.Remaining() / NrbfPrimitiveSize(type)) {
        _in.Fail("truncated: array " + std::to_string(id) + " declares " + std::to_string(length) + " " +
            NrbfPrimitiveTypeName(type) + " elements but only " + std::to_string(_in.Remaining()) + " bytes are left");
    }
    NrbfPrimitiveArray array{type, {}};
    array.elements.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        array.elements.push_back(_in.ReadPrimitive(type));
    }
    _document.nodes.emplace(id, std::move(array));
}

} // namespace engine
