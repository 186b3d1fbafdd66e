/*
 * Writes an object graph to bytes, reads it back and checks that ids, references and exact values
 * survive, including a cycle and a shared string. The graph comes from RichDocument, which builds
 * a fresh document on every call, so tests can damage their own copy. Further tests look for
 * particular records in the written bytes and check that the writer throws on documents that
 * contradict themselves.
 */
#include "serial/StreamBytes.h"

#include "platform/serial/NrbfError.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace engine;

namespace {

const std::string LIBRARY = "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

// Each call returns a new but equal description, so the two nodes do not share a pointer and the
// writer has to compare contents to reuse metadata. Member order fixes the value indices used
// below: 1 is count, 3 is ratio and 8 is next.
std::shared_ptr<const NrbfClassInfo> NodeClass()
{
    return std::make_shared<const NrbfClassInfo>(NrbfClassInfo{"Space.Node", LIBRARY,
        {
            NrbfMemberInfo::Primitive("flag", NrbfPrimitiveType::Boolean),
            NrbfMemberInfo::Primitive("count", NrbfPrimitiveType::Int32),
            NrbfMemberInfo::Primitive("big", NrbfPrimitiveType::Int64),
            NrbfMemberInfo::Primitive("ratio", NrbfPrimitiveType::Single),
            NrbfMemberInfo::Primitive("precise", NrbfPrimitiveType::Double),
            NrbfMemberInfo::Primitive("when", NrbfPrimitiveType::DateTime),
            NrbfMemberInfo::String("label"),
            NrbfMemberInfo::PrimitiveArray("samples", NrbfPrimitiveType::Double),
            NrbfMemberInfo::Class("next", "Space.Node", LIBRARY),
        }});
}

// The values must follow the member order of NodeClass. Negative zero and NaN are chosen because
// ordinary comparison cannot check them.
NrbfObject Node(bool flag, NrbfValue label, NrbfValue samples, NrbfValue next)
{
    return NrbfObject{NodeClass(),
        {NrbfPrimitive{flag}, NrbfPrimitive{int32_t{-7}}, NrbfPrimitive{std::numeric_limits<int64_t>::min()},
            NrbfPrimitive{-0.0f}, NrbfPrimitive{std::nan("")}, NrbfPrimitive{DateTime(DateTime::MAX_TICKS, DateTimeKind::Local)},
            label, samples, next}};
}

// Two objects of one class pointing at each other, sharing one string, with an array,
// a null array, text outside ASCII and extreme primitive values.
NrbfDocument RichDocument()
{
    // Ids need not be consecutive; the gap below 10 leaves 1 free for the library record.
    NrbfDocument document;
    document.rootId = 10;
    document.nodes.emplace(10, Node(true, NrbfReference{20}, NrbfReference{30}, NrbfReference{11}));
    document.nodes.emplace(11, Node(false, NrbfReference{20}, NrbfNull{}, NrbfReference{10}));
    document.nodes.emplace(20, std::string("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x9A\x80"));
    document.nodes.emplace(30, NrbfPrimitiveArray{NrbfPrimitiveType::Double, {1.5, -2.25, 1e300}});
    return document;
}

// Relies on the writer producing the same bytes for equal documents.
bool SameBits(const NrbfDocument& a, const NrbfDocument& b)
{
    // NaN never equals itself, so compare the serialized forms instead of the values.
    return NrbfWriter::Write(a) == NrbfWriter::Write(b);
}

TEST(NrbfRoundTrip, AGraphSurvivesWritingAndReading)
{
    const NrbfDocument original = RichDocument();
    const std::vector<uint8_t> bytes = NrbfWriter::Write(original);
    const NrbfDocument read = NrbfReader::Read(bytes);

    EXPECT_EQ(read.rootId, 10);
    ASSERT_EQ(read.nodes.size(), original.nodes.size());
    EXPECT_EQ(read.StringAt(20), original.StringAt(20));
    EXPECT_EQ(read.ArrayAt(30), original.ArrayAt(30));
    // Compares the descriptions themselves, since the reader builds its own object and the
    // pointers differ.
    EXPECT_EQ(*read.ObjectAt(11).classInfo, *NodeClass());
    // Negative zero equals positive zero, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(std::get<float>(std::get<NrbfPrimitive>(read.Root().values[3]))));
    EXPECT_EQ(read.Root().values[8], NrbfValue(NrbfReference{11}));
    EXPECT_EQ(read.ObjectAt(11).values[8], NrbfValue(NrbfReference{10}));
    EXPECT_TRUE(SameBits(read, original));
}

TEST(NrbfRoundTrip, TheWriterSharesMetadataAndStringsAsTheReferenceSerializerDoes)
{
    const std::vector<uint8_t> bytes = NrbfWriter::Write(RichDocument());
    // Searches the whole output, so these checks require a record to be present but leave its
    // position open.
    const auto contains = [&](const streambytes::Bytes& part) {
        return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
    };
    using namespace streambytes;
    EXPECT_TRUE(contains(U8(12) + I32(1) + Str(LIBRARY))) << "library takes the first free id";
    // Record type 1 carries the object's own id, 11, and then the id of the object whose class
    // description it reuses, 10.
    EXPECT_TRUE(contains(U8(1) + I32(11) + I32(10))) << "second instance reuses the root's metadata";
    EXPECT_TRUE(contains(U8(6) + I32(20))) << "string written inline at first use";
    EXPECT_TRUE(contains(streambytes::Ref(20))) << "and referenced afterwards";
    // The message end record is the single byte 11, and nothing may follow it.
    EXPECT_EQ(bytes.back(), 11);
}

TEST(NrbfRoundTrip, TheWriterRefusesAnInconsistentDocument)
{
    NrbfDocument unresolved = RichDocument();
    // The root still refers to array 30, so its reference now leads nowhere.
    unresolved.nodes.erase(30);
    EXPECT_THROW(NrbfWriter::Write(unresolved), NrbfError);

    NrbfDocument wrongType = RichDocument();
    // The member count is declared as Int32, so a 64-bit value in its place contradicts the class
    // description.
    std::get<NrbfObject>(wrongType.nodes.at(11)).values[1] = NrbfPrimitive{int64_t{1}};
    EXPECT_THROW(NrbfWriter::Write(wrongType), NrbfError);

    NrbfDocument twoLayouts = RichDocument();
    auto other = std::make_shared<NrbfClassInfo>(*NodeClass());
    // The last member and its value are both removed, so the object agrees with its own
    // description. What remains is the conflict with the root, which uses the same class name with
    // nine members.
    other->members.pop_back();
    auto& second = std::get<NrbfObject>(twoLayouts.nodes.at(11));
    second.classInfo = other;
    second.values.pop_back();
    EXPECT_THROW(NrbfWriter::Write(twoLayouts), NrbfError);
}

} // namespace
