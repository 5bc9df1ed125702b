// The device scaling table: inheritance resolved once at load, from small table files.
#include "data/core/DeviceScalerData.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"

namespace vyk::quillon {
namespace {

using data::DeviceScalerDataEntry;

// Builds device profiles in memory, encodes them as a table file and checks what DeviceScalerData
// makes of them at load. Profile sets the name and the parent, where an empty parent marks a root,
// and a test fills in the settings it cares about. Resolve then takes the entries through the
// codec and Create, so that decoding and inheritance are tested together. The results are read
// back in two ways: by name, and as a list in table order.
DeviceScalerDataEntry Profile(std::string pReference, std::string pParent) {
  DeviceScalerDataEntry entry;
  entry.Reference = std::move(pReference);
  entry.ParentReference = std::move(pParent);
  return entry;
}

// Inheritance errors surface from this call, because parents are resolved inside Create and not at
// a later look-up.
std::shared_ptr<const DeviceScalerData> Resolve(std::vector<DeviceScalerDataEntry> pEntries) {
  data::DeviceScalerDataStorage storage;
  storage.deviceEntries = std::move(pEntries);
  return DeviceScalerData::Create(codec::EncodeTable(storage));
}

TEST(DeviceScalerDataTest, ChildrenInheritWhatTheyLeaveEmpty) {
  auto a = Profile("A", "");
  a.Memory = "1024";
  a.ShadowDistance = "20";
  a.ShadowQuality = "HardOnly";
  a.GPU = "Adreno";
  a.GraphicsMemory = "512";
  auto b = Profile("B", "A");
  b.ShadowDistance = "10";
  b.DeviceId = "SM-G9";
  b.ShadowQuality = "";  // empty: inherited
  auto c = Profile("C", "B");
  c.BattleMiscSpawnModifier = "0.5";
  // C is listed first, so its parents are not yet resolved when it is reached. Its ShadowDistance
  // comes from B as "10" and not from A as "20", while Memory, which B leaves empty too, comes
  // from A as "1024".
  const auto table = Resolve({c, b, a});  // children listed before their parents

  const auto& byName = table->GetEntriesByReference();
  const auto& resolvedB = byName.at("B");
  EXPECT_EQ(resolvedB.Memory, "1024");
  EXPECT_EQ(resolvedB.ShadowDistance, "10");
  EXPECT_EQ(resolvedB.DeviceId, "SM-G9");
  EXPECT_EQ(resolvedB.ShadowQuality, "HardOnly");
  EXPECT_EQ(resolvedB.GPU, std::nullopt) << "not inherited";
  // The parent's name is cleared once its settings are merged in, so a resolved entry can't be
  // used to walk up the chain.
  EXPECT_EQ(resolvedB.ParentReference, std::nullopt);
  const auto& resolvedA = byName.at("A");
  EXPECT_EQ(resolvedA.ShadowDistance, "20");
  EXPECT_EQ(resolvedA.DeviceId, std::nullopt);
  EXPECT_EQ(resolvedA.GPU, std::nullopt) << "a stored GPU is not kept either";
  EXPECT_EQ(resolvedA.GraphicsMemory, std::nullopt);
  const auto& resolvedC = byName.at("C");
  EXPECT_EQ(resolvedC.ShadowDistance, "10") << "the nearest ancestor wins";
  EXPECT_EQ(resolvedC.Memory, "1024");
  EXPECT_EQ(resolvedC.BattleMiscSpawnModifier, "0.5");

  ASSERT_EQ(table->GetDeviceEntries().size(), 3U);
  EXPECT_EQ(table->GetDeviceEntries()[0].Reference, "C") << "table order";
  EXPECT_EQ(table->GetDeviceEntries()[2].Reference, "A");
}

TEST(DeviceScalerDataTest, ALaterProfileOfOneNameWinsAtTheFirstOnesPlace) {
  auto first = Profile("Low", "");
  first.QualitySettingsName = "Fastest";
  // Set in the first profile alone, so that a merge of the two would show up as a leftover "1".
  first.MaxLOD = "1";
  auto later = Profile("Low", "");
  later.QualitySettingsName = "Fast";
  const auto table = Resolve({first, Profile("Mid", ""), later});
  ASSERT_EQ(table->GetDeviceEntries().size(), 2U);
  EXPECT_EQ(table->GetDeviceEntries()[0].Reference, "Low");
  EXPECT_EQ(table->GetDeviceEntries()[0].QualitySettingsName, "Fast");
  EXPECT_EQ(table->GetDeviceEntries()[0].MaxLOD, std::nullopt) << "the earlier profile's settings are gone";
  EXPECT_EQ(table->GetDeviceEntries()[1].Reference, "Mid");
}

TEST(DeviceScalerDataTest, MissingParentsAndCyclesFailNamingTheProfile) {
  struct Case {
    const char* name;
    std::vector<DeviceScalerDataEntry> entries;
    const char* profile;
  };
  // The quotes belong to the expected text, so that 'X' can't match a stray letter of the message.
  // For a cycle the name is that of the first listed profile whose chain has no end: X before Y,
  // and Child although the loop itself is between P and Q.
  const Case cases[] = {
      {"missing parent", {Profile("Root", ""), Profile("Orphan", "Gone")}, "'Orphan'"},
      {"own parent", {Profile("Self", "Self")}, "'Self'"},
      {"two-step cycle", {Profile("Root", ""), Profile("X", "Y"), Profile("Y", "X")}, "'X'"},
      {"cycle above a child", {Profile("Child", "P"), Profile("P", "Q"), Profile("Q", "P")}, "'Child'"},
  };
  for (const auto& c : cases) {
    try {
      Resolve(c.entries);
      // Reached when Resolve returns normally. The failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const DeviceScalerDataError& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.profile), std::string::npos) << c.name << ": " << failure.what();
    }
  }
}

TEST(DeviceScalerDataTest, CopyParameterIfValidSkipsAbsentAndEmptyValues) {
  data::Text setting = "kept";
  DeviceScalerData::CopyParameterIfValid(setting, std::nullopt);
  DeviceScalerData::CopyParameterIfValid(setting, "");
  // One check covers both calls above: neither an absent nor an empty source may overwrite the
  // setting.
  EXPECT_EQ(setting, "kept");
  DeviceScalerData::CopyParameterIfValid(setting, "new");
  EXPECT_EQ(setting, "new");
}

TEST(DeviceScalerDataTest, EmptyAndCorruptFiles) {
  // Zero bytes are a valid file without rows, not a corrupt one.
  EXPECT_TRUE(DeviceScalerData::Create("")->GetDeviceEntries().empty());
  // The second byte announces a length of 127, but two bytes follow.
  EXPECT_THROW(DeviceScalerData::Create(std::string("\x0a\x7f\x08\x07", 4)), GameDataLoadError);
  // A profile without a name is the profile of the empty name.
  const auto table = Resolve({DeviceScalerDataEntry{}});
  ASSERT_EQ(table->GetDeviceEntries().size(), 1U);
  EXPECT_EQ(table->GetDeviceEntries()[0].Reference, "");
}

}  // namespace
}  // namespace vyk::quillon
