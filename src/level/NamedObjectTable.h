#pragma once
#include <span>
#include <string>
#include <string_view>

// How a copy made by name is turned.
enum class placementEnum : uint8_t {
    RandomTurn,   // a whole number of degrees from 0 to 359
    TemplateTurn, // the template's own rotation
    SameTurn,     // the rotation of the object it is made at
};

// The fixed table of effects, explosions, remains and ruins that play creates by name.
class NamedObjectTable {
public:
    enum class pathFormEnum : uint8_t {
        Plain,         // folder + name
        Numbered,      // folder + name + " " + r
        ThemedRemains, // enemy folder + T + "/Remains/" + name + " " + T + r
        Destroyed,     // folder + name + " Destroyed " + r
    };
    struct Entry {
        std::string_view name;
        const char* folder;
        pathFormEnum form;
        // r is drawn from 1 to this; 0 for names without a number.
        int variants;
        placementEnum placement;
        bool isRemovedAfterDelay;
    };
    static constexpr float REMOVAL_DELAY_SECONDS = 3.0f;

    // Exact name (case and spaces included); null when the name is not in the table.
    static const Entry* Find(std::string_view objectName);
    static std::span<const Entry> All();
    static std::string Path(const Entry& entry, char theme, int variant);
};
