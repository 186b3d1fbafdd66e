// Any input must either be refused with NrbfError or read into a graph that the writer
// reproduces: writing what was read and reading it again gives the same bytes.
#include "core/GameDataFormat.h"
#include "platform/serial/NrbfError.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    try {
        const auto written = engine::NrbfWriter::Write(engine::NrbfReader::Read(bytes));
        if (engine::NrbfWriter::Write(engine::NrbfReader::Read(written)) != written) {
            std::abort();
        }
    } catch (const engine::NrbfError&) {
    }
    try {
        const auto encoded = GameDataFormat::Encode(GameDataFormat::Decode(bytes));
        if (GameDataFormat::Encode(GameDataFormat::Decode(encoded)) != encoded) {
            std::abort();
        }
    } catch (const engine::NrbfError&) {
    }
    return 0;
}
