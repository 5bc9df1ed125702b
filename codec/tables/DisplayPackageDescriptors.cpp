// Field tables of the display package record and of "DisplayPackages.bytes".
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// The map is the record's single field, so a package without contents has nothing to write under
// field 1.
constexpr FieldDescriptor kDisplayPackageData[] = {
    VYK_CODEC_FIELD(DisplayPackageData, contents, 1, LengthDelimited, Required, Map),
};

// Fixes everything but member and number: VYK_PACKAGES(unitPackages, 8) gives a LengthDelimited,
// Required, Map row of DisplayPackageDataStorage. It adds no trailing comma, so each use supplies
// its own. A member that is not a map needs VYK_CODEC_FIELD directly.
#define VYK_PACKAGES(MEMBER, NUMBER) \
  VYK_CODEC_FIELD(DisplayPackageDataStorage, MEMBER, NUMBER, LengthDelimited, Required, Map)

// All rows share one shape, so a duplicated or swapped number would show no wire type mismatch,
// only packages in the wrong map. The numbers run from 1 to 21 without a gap; the next free one is
// 22.
constexpr FieldDescriptor kDisplayPackageDataStorage[] = {
    VYK_PACKAGES(obtainablePackages, 1),
    VYK_PACKAGES(buildingPackages, 2),
    VYK_PACKAGES(bundlePackages, 3),
    VYK_PACKAGES(gearPropertyPackages, 4),
    VYK_PACKAGES(gearSlotPackages, 5),
    VYK_PACKAGES(objectivePackages, 6),
    VYK_PACKAGES(skillPackages, 7),
    VYK_PACKAGES(unitPackages, 8),
    VYK_PACKAGES(conditionPackages, 9),
    VYK_PACKAGES(generalPackages, 10),
    VYK_PACKAGES(boostPackages, 11),
    VYK_PACKAGES(techPackages, 12),
    VYK_PACKAGES(gachaPackages, 13),
    VYK_PACKAGES(achievementPackages, 14),
    VYK_PACKAGES(allianceResearchPackages, 15),
    VYK_PACKAGES(allianceRequestPackages, 16),
    VYK_PACKAGES(generalPackageGroups, 17),
    VYK_PACKAGES(codexPackages, 18),
    VYK_PACKAGES(techTreePackages, 19),
    VYK_PACKAGES(relicCityPackages, 20),
    VYK_PACKAGES(realmPackages, 21),
};

#undef VYK_PACKAGES

}  // namespace

// Only the two record types are tied to tables here.
VYK_TABLE_DESCRIPTOR(DisplayPackageData, kDisplayPackageData, "DisplayPackageData")
VYK_TABLE_DESCRIPTOR(DisplayPackageDataStorage, kDisplayPackageDataStorage, "DisplayPackageDataStorage")

}  // namespace vyk::codec
