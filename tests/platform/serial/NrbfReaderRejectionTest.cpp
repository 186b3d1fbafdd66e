/*
 * Feeds damaged serialization streams to the reader and checks that it refuses them with an
 * NrbfError whose text names the cause. Streams are put together from small byte-building helpers,
 * and a table pairs them with a fragment of the expected message. Separate tests confirm that the
 * undamaged stream is accepted, that cutting it at any length fails, and that messages give the
 * byte offset.
 */
#include "serial/StreamBytes.h"

#include "platform/serial/NrbfError.h"
#include "platform/serial/NrbfReader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using namespace streambytes;
using engine::NrbfError;
using engine::NrbfReader;

namespace {

// One damaged stream; messagePart needs to be only a fragment of the error text, so the offset in
// front of it may vary.
struct RejectionCase {
    const char* name;
    Bytes bytes;
    const char* messagePart;
};

// GoogleTest finds this overload by its parameter type and prints the name for a failing case
// instead of dumping the bytes.
void PrintTo(const RejectionCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


// Turns the outcome into text so that tests can compare it. Only NrbfError is caught; an exception
// of another type escapes and fails the test, since the reader must report bad input through its
// own error type.
std::string RejectionMessage(const Bytes& bytes)
{
    try {
        NrbfReader::Read(bytes);
    } catch (const NrbfError& error) {
        return error.what();
    }
    return "(accepted)";
}

// The member values of the sample class in declared order: a Boolean, a reference to array 3, and
// a string written inline with id 4. These constants must stay above CASES, because objects in one
// source file are initialized in the order they are defined.
const Bytes SAMPLE_VALUES = U8(1) + Ref(3) + StringRecord(4, "x");
// Defines the array that the values refer to ahead of its definition, then ends the message. Cases
// replace one of the two parts to break a single rule.
const Bytes SAMPLE_TAIL = IntArray(3, {7, 8}) + End();

// A case stays well formed up to its fault, so the intended check is the one that answers. The
// length FF FF FF FF 7F carries seven bits per byte, 35 one-bits in all, which is more than an
// Int32 can hold. The bytes C0 80 are an overlong form that UTF-8 forbids. Huge counts, such as
// 1,000,000,000 members, are refused because the bytes left could not hold them. When adding a
// case, keep its name distinct even after punctuation is replaced, since test names are made from
// it.
const RejectionCase CASES[] = {
    {"empty input", {}, "truncated"},
    {"not a stream", U8(5) + ValidStream(), "not a serialization stream"},
    {"header id other than -1", Header(1, 0) + Library() + SampleClass() + SAMPLE_VALUES + SAMPLE_TAIL, "header id"},
    {"unknown format version", Header(1, -1, 2) + Library() + SampleClass() + SAMPLE_VALUES + SAMPLE_TAIL,
        "format version 2.0"},
    {"root id 0", Header(0) + Library() + SampleClass() + SAMPLE_VALUES + SAMPLE_TAIL, "root object id 0"},
    {"root never defined", Header(9) + Library() + SampleClass() + SAMPLE_VALUES + SAMPLE_TAIL,
        "root object id 9 is never defined"},
    {"string length beyond the bytes left", Header() + U8(12) + I32(2) + U8(100) + Text("Lib"), "truncated"},
    {"string length beyond Int32", Header() + U8(12) + I32(2) + U8(0xFF) + U8(0xFF) + U8(0xFF) + U8(0xFF) + U8(0x7F),
        "exceeds the Int32 range"},
    {"string not UTF-8", Header() + U8(12) + I32(2) + U8(2) + U8(0xC0) + U8(0x80), "not valid UTF-8"},
    {"member count beyond the bytes left", Header() + Library() + U8(5) + I32(1) + Str("Sample") + I32(1'000'000'000),
        "declares 1000000000 members"},
    {"negative member count", Header() + Library() + U8(5) + I32(1) + Str("Sample") + I32(-1), "negative member"},
    {"array length beyond the bytes left", Header() + U8(15) + I32(1) + I32(0x7FFFFFFF) + U8(8) + I32(1) + End(),
        "declares 2147483647 Int32 elements"},
    {"negative array length", Header() + U8(15) + I32(1) + I32(-2) + U8(8) + End(), "negative length"},
    {"unknown record type", Header() + U8(0x2A) + End(), "unsupported record type 42"},
    {"record type outside the supported set", Header() + U8(7) + End(), "unsupported record type 7"},
    {"second header", Header() + Header() + End(), "unsupported record type 0"},
    {"unsupported member type",
        Header() + Library() + U8(5) + I32(1) + Str("C") + I32(1) + Str("_any") + U8(2) + I32(2) + Null() + End(),
        "unsupported member type 2"},
    {"unsupported primitive type", Header() + U8(15) + I32(1) + I32(0) + U8(3) + End(), "unsupported primitive type 3"},
    {"Boolean other than 0 or 1", Header() + Library() + SampleClass() + U8(2) + Ref(3) + Null() + SAMPLE_TAIL,
        "Boolean byte is 2"},
    {"DateTime beyond the year 9999",
        Header() + Library() + U8(5) + I32(1) + Str("C") + I32(1) + Str("_t") + U8(0) + U8(13) + I32(2) +
            I64(3'155'378'976'000'000'000) + End(),
        "beyond the year 9999"},
    {"duplicate object id", Header() + Library() + SampleClass() + SAMPLE_VALUES + IntArray(1, {7}) + End(),
        "duplicate id 1"},
    {"library id reused by an object", Header() + Library() + SampleClass(2), "duplicate id 2"},
    {"class in an undefined library", Header() + SampleClass(1, 2), "names library id 2"},
    {"class reusing undeclared metadata", Header() + Library() + U8(1) + I32(1) + I32(5) + End(),
        "metadata of object 5"},
    {"unresolved reference", Header() + Library() + SampleClass() + U8(1) + Ref(8) + Null() + End(),
        "refers to object id 8, which is never defined"},
    {"reference to the wrong kind of node",
        Header() + Library() + SampleClass() + U8(1) + Ref(4) + StringRecord(4, "x") + End(),
        "something other than an array"},
    {"array of another element type",
        Header() + Library() + SampleClass() + U8(1) + Ref(3) + Null() + U8(15) + I32(3) + I32(1) + U8(9) + I64(7) +
            End(),
        "something other than an array"},
    {"inline record where a reference belongs",
        Header() + Library() + SampleClass() + U8(1) + IntArray(3, {7}) + Null() + End(), "holds record type 15"},
    {"member declared twice",
        Header() + Library() + U8(5) + I32(1) + Str("C") + I32(2) + Str("_a") + Str("_a") + U8(0) + U8(0) + U8(1) +
            U8(1) + I32(2) + U8(0) + U8(0) + End(),
        "declares member '_a' twice"},
    {"class declared again with other members",
        Header() + Library() + SampleClass() + U8(1) + Ref(3) + Null() + SampleClass(3, 2, 7, 9) + U8(0) + Null() +
            Null() + End(),
        "declared again with other members"},
    {"missing message end", Header() + Library() + SampleClass() + SAMPLE_VALUES + IntArray(3, {7, 8}), "truncated"},
    {"bytes after the message end", ValidStream() + U8(0), "1 bytes follow the message end"},
};

// The table tests are registered under the prefix "Cases/", so the plain tests further down can
// use the same suite name.
class NrbfReaderRejection : public testing::TestWithParam<RejectionCase> {};

TEST_P(NrbfReaderRejection, RefusesWithAClearMessage)
{
    // An accepted stream fails here too, because "(accepted)" contains none of the expected
    // fragments.
    EXPECT_NE(RejectionMessage(GetParam().bytes).find(GetParam().messagePart), std::string::npos)
        << "message: " << RejectionMessage(GetParam().bytes);
}

// GoogleTest allows only letters, digits and underscores in these names, so "root id 0" becomes
// "root_id_0".
INSTANTIATE_TEST_SUITE_P(Cases, NrbfReaderRejection, testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

TEST(NrbfReaderRejection, TheValidBaseStreamIsAccepted)
{
    // Guards the table: if the helpers built a broken base stream, cases could be refused for the
    // wrong reason.
    EXPECT_EQ(RejectionMessage(ValidStream()), "(accepted)");
}

TEST(NrbfReaderRejection, EveryTruncationOfAValidStreamIsRefused)
{
    const Bytes whole = ValidStream();
    // Runs from the empty prefix to one byte short of the whole; the full length is left out
    // because it is valid.
    for (size_t length = 0; length < whole.size(); ++length) {
        const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(NrbfReader::Read(prefix), NrbfError) << "prefix of " << length << " bytes";
    }
}

TEST(NrbfReaderRejection, ErrorsNameTheByteOffset)
{
    // The header takes 17 bytes, one for the record type and four Int32 values, so the bad byte
    // sits at zero-based offset 17.
    EXPECT_EQ(RejectionMessage(Header() + U8(0x2A)), "at byte 17: unsupported record type 42");
}

} // namespace
