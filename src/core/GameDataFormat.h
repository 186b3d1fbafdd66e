#pragma once

#include "core/GameDataScript.h"
#include "platform/serial/NrbfClassInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The save record's place in the binary serialization format: class "GameDataScript" of
// the game's script library, its six members in record order, the progress array as a
// separate Int32 array record.
class GameDataFormat {
public:
    static const std::string LIBRARY_NAME;
    static const std::string CLASS_NAME;

    // The one layout written and accepted.
    static const engine::NrbfClassInfo& Layout();

    static std::vector<uint8_t> Encode(const GameDataScript& data);
    // Throws engine::NrbfError if the bytes are malformed or hold anything but this record
    // with exactly this layout.
    static GameDataScript Decode(std::span<const uint8_t> bytes);
};
