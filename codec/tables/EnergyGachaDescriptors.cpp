// Field tables of the energy ("Energy.bytes") and gacha ("Gacha.bytes") tables.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

constexpr FieldDescriptor kEnergyGameDataStorage[] = {
    VYK_CODEC_FIELD(EnergyGameDataStorage, energyById, 1, LengthDelimited, Required, Map),
};

// `Limit` and `RestoredPerTick` travel as BoostableNumber family messages and
// must read back as a BoostableLong (another subtype, or none while the
// member is absent, is an invalid cast).
constexpr FieldDescriptor kEnergyData[] = {
    VYK_CODEC_FIELD(EnergyData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EnergyData, Calendar, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EnergyData, Limit, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(EnergyData, ObtainableType, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(EnergyData, ObtainableSubType, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(EnergyData, premiumRefillCost, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(EnergyData, RestoredPerTick, 7, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kGachaDataStorage[] = {
    VYK_CODEC_FIELD(GachaDataStorage, gachaByName, 1, LengthDelimited, Required, Map),
};

// `costs` is an array: absent elements are passed over (std::optional
// elements write nothing when empty).
constexpr FieldDescriptor kGacha[] = {
    VYK_CODEC_FIELD(Gacha, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Gacha, RewardTree, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Gacha, modifierType, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(Gacha, modifierValue, 4, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(Gacha, guaranteedRewardTree, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Gacha, costs, 6, LengthDelimited, Required, List),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(EnergyGameDataStorage, kEnergyGameDataStorage, "EnergyGameDataStorage")
VYK_TABLE_DESCRIPTOR(EnergyData, kEnergyData, "EnergyData")
VYK_TABLE_DESCRIPTOR(GachaDataStorage, kGachaDataStorage, "GachaDataStorage")
VYK_TABLE_DESCRIPTOR(Gacha, kGacha, "Gacha")

}  // namespace vyk::codec
