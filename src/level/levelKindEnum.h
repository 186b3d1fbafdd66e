#pragma once
#include <cstdint>
#include <string_view>

// What a colour-table row builds, decided by the first fixed word its kind name contains,
// tested in this order.
enum class levelKindEnum : uint8_t {
    FinishPosition,
    CameraLimitTopLeft,
    CameraLimitBottomRight,
    Player,
    FloraSet,
    ForestSet,
    LimitWall,
    Award,
    WallSet,
    RocksSet,
    BuildingRemainsSet,
    HouseMini,
    TownDistrict,
    WillageDistrict,
    EnemyMovable,
    EnemyUnmovable,
    EnemyBoss,
    BaseMini,
    BaseSmallSet,
    BaseBigSet,
    BaseHarbourSet,
    BaseAirportSet,
    EnemyObjectSet,
    MudSet,
    EnergySet,
    WeaponSet,
    HealthSet,
    WaterSet,
    BridgeVariant,
    // None of the words: a copy of the row's first template.
    Other,
};

levelKindEnum ClassifyKindName(std::string_view kindName);
