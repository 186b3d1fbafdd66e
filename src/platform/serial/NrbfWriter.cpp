/*
 * Turns a checked document into a byte stream by draining a queue of object ids. Write emits the
 * header and queues the root. Writing an object may queue further ids, and the loop ends when none
 * are left. One short-lived writer holds all the state: which ids, libraries and class layouts the
 * stream already has decides whether the next call emits a full record or a short reference. The
 * order of calls is therefore part of the output.
 */
#include "platform/serial/NrbfWriter.h"

#include "platform/serial/NrbfError.h"

#include <limits>

namespace engine {

namespace {
constexpr uint8_t Record(NrbfRecordType type)
{
    return static_cast<uint8_t>(type);
}

// Lengths go out as signed 32-bit numbers, so a larger size would wrap to a wrong or negative
// count. It throws instead, and `what` only words the message.
int32_t Count(size_t count, const char* what)
{
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw NrbfError(std::string("too many ") + what + " to serialize: " + std::to_string(count));
    }
    return static_cast<int32_t>(count);
}

// Walks the graph with an explicit stack instead of recursion, so a long chain of objects cannot
// exhaust the call stack. Strings and primitive arrays hold no references and end their branch.
std::set<int32_t> ReachableIds(const NrbfDocument& document)
{
    std::set<int32_t> reached{document.rootId};
    std::vector<int32_t> open{document.rootId};
    while (!open.empty()) {
        const auto* object = std::get_if<NrbfObject>(&document.nodes.at(open.back()));
        open.pop_back();
        if (!object) continue;
        for (const auto& value : object->values) {
            const auto* reference = std::get_if<NrbfReference>(&value);
            // An id is marked when it is found, not when it is visited, so each one is pushed once
            // and cycles come to an end.
            if (reference && reached.insert(reference->id).second) open.push_back(reference->id);
        }
    }
    return reached;
}
} // namespace

NrbfWriter::NrbfWriter(const NrbfDocument& document) : _document(document), _reachable(ReachableIds(document)) {}

std::vector<uint8_t> NrbfWriter::Write(const NrbfDocument& document)
{
    // Validation comes before the writer is built, because its constructor already follows
    // references through the document.
    document.Validate();
    NrbfWriter writer(document);
    writer._out.WriteByte(Record(NrbfRecordType::SerializedStreamHeader));
    writer._out.WriteInt32(document.rootId);
    writer._out.WriteInt32(-1);
    writer._out.WriteInt32(1);
    writer._out.WriteInt32(0);
    // With the root marked as seen, a reference back to it becomes a plain back reference and does
    // not queue it a second time.
    writer._seen.insert(document.rootId);
    writer._pending.push_back(document.rootId);
    // First in, first out: if root 1 refers to 2 and 3, and 2 refers to 4, the objects are written
    // as 1, 2, 3, 4.
    while (!writer._pending.empty()) {
        const int32_t id = writer._pending.front();
        writer._pending.pop_front();
        writer.WriteNode(id);
    }
    writer._out.WriteByte(Record(NrbfRecordType::MessageEnd));
    return writer._out.TakeBytes();
}

void NrbfWriter::WriteNode(int32_t id)
{
    std::visit(
        [this, id](const auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, NrbfObject>) {
                WriteObject(id, node);
            } else if constexpr (std::is_same_v<T, std::string>) {
                WriteStringRecord(id, node);
            } else {
                WritePrimitiveArray(id, node);
            }
        },
        _document.nodes.at(id));
}

// May write a record as a side effect, so a name's first call has to fall between two records, not
// inside one.
int32_t NrbfWriter::LibraryId(const std::string& name)
{
    if (const auto found = _libraryIds.find(name); found != _libraryIds.end()) {
        return found->second;
    }
    // With objects 1, 2 and 4 reachable, the first library gets 3 and the second gets 5. The
    // counter only rises, so no number is given out twice.
    do {
        ++_lastLibraryId;
    } while (_reachable.contains(_lastLibraryId));
    _libraryIds.emplace(name, _lastLibraryId);
    _out.WriteByte(Record(NrbfRecordType::BinaryLibrary));
    _out.WriteInt32(_lastLibraryId);
    _out.WriteString(name);
    return _lastLibraryId;
}

void NrbfWriter::WriteObject(int32_t id, const NrbfObject& object)
{
    const NrbfClassInfo& info = *object.classInfo;
    const auto key = std::make_pair(info.libraryName, info.name);
    if (const auto found = _metadataIds.find(key); found != _metadataIds.end()) {
        // The short record carries no member list, and a reader would apply the first object's
        // layout to this one. A different layout therefore has to stop the write.
        if (*_document.ObjectAt(found->second).classInfo != info) {
            throw NrbfError("class '" + info.name + "' appears with two different member layouts");
        }
        _out.WriteByte(Record(NrbfRecordType::ClassWithId));
        _out.WriteInt32(id);
        _out.WriteInt32(found->second);
    } else {
        _metadataIds.emplace(key, id);
        WriteClassMetadata(id, info);
    }
    // Values follow without names, so values[i] must belong to members[i] and both lists need the
    // same length.
    for (size_t i = 0; i < info.members.size(); ++i) {
        WriteMemberValue(info.members[i], object.values[i]);
    }
}

void NrbfWriter::WriteClassMetadata(int32_t id, const NrbfClassInfo& info)
{
    // Library records may not interrupt the class record, so they all go first.
    const int32_t libraryId = LibraryId(info.libraryName);
    // After this loop the LibraryId calls further down only look up numbers and write nothing into
    // the open class record.
    for (const auto& member : info.members) {
        if (member.binaryType == NrbfBinaryType::Class) {
            LibraryId(member.libraryName);
        }
    }
    _out.WriteByte(Record(NrbfRecordType::ClassWithMembersAndTypes));
    _out.WriteInt32(id);
    _out.WriteString(info.name);
    _out.WriteInt32(Count(info.members.size(), "members"));
    for (const auto& member : info.members) {
        _out.WriteString(member.name);
    }
    // Names, types and type details are three separate runs over the same members, all in the same
    // order. They cannot be merged into one loop.
    for (const auto& member : info.members) {
        _out.WriteByte(static_cast<uint8_t>(member.binaryType));
    }
    for (const auto& member : info.members) {
        switch (member.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: _out.WriteByte(static_cast<uint8_t>(member.primitiveType)); break;
        case NrbfBinaryType::Class:
            _out.WriteString(member.className);
            _out.WriteInt32(LibraryId(member.libraryName));
            break;
        case NrbfBinaryType::String: break;
        }
    }
    _out.WriteInt32(libraryId);
}

// A primitive goes out bare, with no record byte, because the class metadata has already given its
// type. Null and references each start with a record byte.
void NrbfWriter::WriteMemberValue(const NrbfMemberInfo& member, const NrbfValue& value)
{
    if (const auto* primitive = std::get_if<NrbfPrimitive>(&value)) {
        _out.WritePrimitive(*primitive);
        return;
    }
    if (std::holds_alternative<NrbfNull>(value)) {
        _out.WriteByte(Record(NrbfRecordType::ObjectNull));
        return;
    }
    const int32_t id = std::get<NrbfReference>(value).id;
    // If two string members name id 5, the first writes the whole string and the second only a
    // reference to 5.
    const bool isNew = _seen.insert(id).second;
    if (isNew && member.binaryType == NrbfBinaryType::String) {
        WriteStringRecord(id, _document.StringAt(id));
        return;
    }
    _out.WriteByte(Record(NrbfRecordType::MemberReference));
    _out.WriteInt32(id);
    // The reference points forward here: the node itself is written when the queue reaches it.
    if (isNew) {
        _pending.push_back(id);
    }
}

void NrbfWriter::WriteStringRecord(int32_t id, const std::string& text)
{
    _out.WriteByte(Record(NrbfRecordType::BinaryObjectString));
    _out.WriteInt32(id);
    _out.WriteString(text);
}

void NrbfWriter::WritePrimitiveArray(int32_t id, const NrbfPrimitiveArray& array)
{
    _out.WriteByte(Record(NrbfRecordType::ArraySinglePrimitive));
    _out.WriteInt32(id);
    // If this throws halfway through a record, the partial bytes vanish with the writer, which is
    // local to Write.
    _out.WriteInt32(Count(array.elements.size(), "array elements"));
    _out.WriteByte(static_cast<uint8_t>(array.elementType));
    for (const auto& element : array.elements) {
        _out.WritePrimitive(element);
    }
}

} // namespace engine
