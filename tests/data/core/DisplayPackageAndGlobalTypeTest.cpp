// The display package and global type tables: their look-ups, misses and the edge cases of
// their rules.
#include <gtest/gtest.h>

#include <string>

#include "app/services/ScriptingTag.h"
#include "codec/tables/TableCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "records/CSVToJSONUtil.h"

namespace vyk::quillon {
namespace {

// Checks two look-up tables on storages filled by hand, without a file for most tests. Packages
// and GlobalTypes build fixtures whose odd entries, such as null packages, empty groups, shared
// ids and repeated rows, each serve a check further down. The package tests look at which object
// is returned as well as at its content: a miss must give the table's own empty package, and views
// must share one set of texts. The global type tests separate misses that give a default from
// those that throw.
data::DisplayPackageData Package(std::string pKey, std::string pValue) {
  data::DisplayPackageData package;
  package.contents.emplace(pKey, pValue);
  return package;
}

// Building packages are keyed by plain id, while general packages, realms and groups are keyed by
// the hash of a text. Numbers are hashed in their decimal form, which is why error code 408 is
// stored under the hash of "408".
DisplayPackageGameData Packages() {
  data::DisplayPackageDataStorage storage;
  storage.buildingPackages.emplace(100, Package("Icon", "hq"));
  storage.buildingPackages.emplace(101, std::nullopt);
  storage.generalPackages.emplace(StringUtil::GetStringHash("408"), Package("Function", "retry"));
  storage.realmPackages.emplace(StringUtil::GetStringHash("7"), Package("Name", "seven"));
  // The entry under "-1" is the one that realms without a package of their own fall back to.
  storage.realmPackages.emplace(StringUtil::GetStringHash("-1"), Package("Name", "any"));
  data::DisplayPackageDataStorage::Packages mercenaries;
  mercenaries.emplace(12, Package("Name", "merc"));
  // The outer key is the obtainable type and the inner key the id. The mercenary look-up finds id
  // 12 under type 2, so asking for type 3 with the same id is a miss.
  storage.obtainablePackages.emplace(2, mercenaries);
  std::vector<data::DisplayPackageData> group = {Package("i", "0"), Package("i", "1"), Package("i", "2")};
  storage.generalPackageGroups.emplace(StringUtil::GetStringHash("tips"), group);
  // A group that exists but holds nothing, as opposed to a name that is not stored at all.
  storage.generalPackageGroups.emplace(StringUtil::GetStringHash("none"), std::vector<data::DisplayPackageData>{});
  return DisplayPackageGameData(std::move(storage));
}

TEST(DisplayPackageGameDataTest, LookUpsAndTheirMisses) {
  const auto packages = Packages();
  EXPECT_EQ(packages.GetFromBuildingId(100).Get("Icon"), "hq");
  // Addresses are compared, not contents: a miss returns a reference to the table's one empty
  // package, so callers can recognise it and need no null check.
  EXPECT_EQ(&packages.GetFromBuildingId(5), &packages.EmptyPackage());
  EXPECT_EQ(&packages.GetFromBuildingId(101), &packages.EmptyPackage()) << "a key stored without a package";
  EXPECT_EQ(packages.GetFromErrorCode(408).Get("Function"), "retry");
  EXPECT_EQ(packages.GetFromMercenaryId(12).Get("Name"), "merc");
  EXPECT_EQ(&packages.GetFromObtainable(3, 12), &packages.EmptyPackage());
  // The empty name is refused with an exception, unlike an unknown key, which gives the empty
  // package.
  EXPECT_THROW(packages.GetFromName(""), ZeroHashError);
  EXPECT_EQ(packages.GetFromBuildingId(100).Get("Absent", "default"), "default");
  EXPECT_FALSE(packages.GetFromBuildingId(100).HasKey("Absent"));
  EXPECT_EQ(packages.GetTotalDisplayPackageCount(), 1 + 2 + 1 + 3);
}

TEST(DisplayPackageGameDataTest, ContentsViewsShareThePackagesTextsAndAChangeDetachesOnlyThePackage) {
  const auto packages = Packages();
  const data::DisplayPackageData& hq = packages.GetFromBuildingId(100);
  const library::Value first = hq.ContentsView();
  const library::Value second = hq.ContentsView();
  // A plain pointer into the shared texts. It stays valid here because the views and the package
  // keep those texts alive.
  const data::DisplayPackageTexts* texts = data::DisplayPackageData::TextsOf(first);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts, data::DisplayPackageData::TextsOf(second)) << "one set of texts, no copy per view";
  EXPECT_EQ(first, second);
  EXPECT_EQ(texts->at("Icon"), "hq");
  EXPECT_EQ(data::DisplayPackageData::TextsOf(ToMemberValueOf(hq)), texts) << "the member form is the same view";
  EXPECT_EQ(data::DisplayPackageData::TextsOf(library::Value("hq")), nullptr);
  // An ordinary string dictionary is not a package view, even though it has the same shape, so it
  // gives null like any other value.
  EXPECT_EQ(data::DisplayPackageData::TextsOf(library::Value::NewStringDictionary()), nullptr);

  // A copy shares too; changing it gives it texts of its own and leaves the rest as they were.
  data::DisplayPackageData copy = hq;
  EXPECT_EQ(data::DisplayPackageData::TextsOf(copy.ContentsView()), texts);
  // Copy on write: the copy shared its texts until now, and this call gives it a set of its own
  // before the change.
  copy.contents.insert_or_assign("Icon", std::string("barracks"));
  EXPECT_EQ(copy.Get("Icon"), "barracks");
  EXPECT_EQ(hq.Get("Icon"), "hq");
  EXPECT_EQ(texts->at("Icon"), "hq") << "a view taken earlier keeps its texts";
  EXPECT_NE(data::DisplayPackageData::TextsOf(copy.ContentsView()), texts);

  // A view outlives its package; empty packages share one empty set of texts.
  library::Value kept;
  {
    data::DisplayPackageData gone;
    gone.contents.insert_or_assign("Name", std::nullopt);
    kept = gone.ContentsView();
  }
  // The package was destroyed at the end of the block above, so the texts are now held by the view
  // alone.
  ASSERT_NE(data::DisplayPackageData::TextsOf(kept), nullptr);
  EXPECT_FALSE(data::DisplayPackageData::TextsOf(kept)->at("Name").has_value()) << "an absent text stays absent";
  EXPECT_TRUE(data::DisplayPackageData::TextsOf(packages.EmptyPackage().ContentsView())->empty());
  EXPECT_EQ(packages.EmptyPackage().ContentsView(), data::DisplayPackageData().ContentsView());
}

TEST(DisplayPackageGameDataTest, ADecodedPackageSharesItsTextsWithItsViewsAndEncodesAsBefore) {
  // DisplayPackageData { map<string,string> contents = 1 }: {"Icon": "hq", "Name": absent},
  // bytes by hand: 0a 0a (0a 04 "Icon" 12 02 "hq") 0a 06 (0a 04 "Name").
  const std::string bytes("\x0a\x0a\x0a\x04Icon\x12\x02hq\x0a\x06\x0a\x04Name", 20);
  auto decoded = codec::DecodeTable<data::DisplayPackageData>(bytes);
  ASSERT_TRUE(decoded) << decoded.error().message;
  const data::DisplayPackageData package = std::move(decoded).value();
  const data::DisplayPackageTexts* texts = data::DisplayPackageData::TextsOf(package.ContentsView());
  ASSERT_NE(texts, nullptr);
  // Compares with the address of the package's own shared texts, which shows that decoding leads
  // to the same sharing as filling a package by hand.
  EXPECT_EQ(texts, &*package.contents.Shared());
  EXPECT_EQ(texts->at("Icon"), "hq");
  // HasKey asks for a text, not for an entry: "Name" is in the map, but without a value, and so
  // counts as not there.
  EXPECT_FALSE(package.HasKey("Name"));
  // The bytes must match exactly, so the entry without a value has to be written with its key
  // alone and not with an empty text.
  EXPECT_EQ(codec::EncodeTable(package), bytes);
}

TEST(DisplayPackageGameDataTest, RealmsFallBackToTheAnyRealmPackage) {
  auto packages = Packages();
  EXPECT_EQ(packages.GetFromRealmId(7).Get("Name"), "seven");
  EXPECT_EQ(packages.GetFromRealmId(8).Get("Name"), "any");
  // The two look-ups above have already been counted, so the counter must start again from zero.
  packages.ResetDisplayPackageGetCount();
  packages.GetFromRealmId(8);
  // Realm 8 is missed first and the any-realm package is found second, yet a caller made one
  // request.
  EXPECT_EQ(packages.GetDisplayPackageGetCount(), 1) << "counted once";
  const DisplayPackageGameData empty{data::DisplayPackageDataStorage{}};
  EXPECT_EQ(&empty.GetFromRealmId(7), &empty.EmptyPackage());
}

TEST(DisplayPackageGameDataTest, GroupIndexWrapsAndNeverReadsOutOfRange) {
  const auto packages = Packages();
  struct Case {
    const char* group;
    int32_t index;
    bool wrap;
    const char* expected;  // "" for the empty package
  };
  // The group "tips" has three packages. Index 5 with wrapping gives 5 % 3 = 2, and without
  // wrapping it is out of range. A negative index does not wrap to the end, and an empty group has
  // no size to wrap by, so both give the empty package.
  const Case cases[] = {
      {"tips", 1, true, "1"},  {"tips", 5, true, "2"}, {"tips", 5, false, ""}, {"tips", 2, false, "2"},
      {"tips", -1, true, ""},  {"none", 0, true, ""},  {"missing", 0, true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packages.GetFromGroupNameThenIndex(c.group, c.index, c.wrap).Get("i"), c.expected)
        << c.group << " " << c.index << " " << c.wrap;
  }
}

TEST(DisplayPackageGameDataTest, CreateFailsForAFileThatDoesNotDecode) {
  EXPECT_THROW(DisplayPackageGameData::Create(std::string("\x0a\x7f", 2)), GameDataLoadError);
  // An empty file gives a table without packages, not a null pointer.
  EXPECT_NE(DisplayPackageGameData::Create(""), nullptr);
}

GlobalTypeGameData GlobalTypes() {
  data::GlobalTypeGameDataStorage storage;
  storage.idByType.emplace("Resource", 1);
  storage.resourceIdByType.emplace("Gold", 5);
  // Two names share id 5, so the look-up from id to name has to choose. It gives "Gold", where a
  // map sorted by name would give "Coins".
  storage.resourceIdByType.emplace("Coins", 5);
  data::Map<int64_t, int64_t> levels;
  levels.emplace(2, 100);
  // Close below the 64-bit maximum of about 9.22e18, so that doubling it can't be represented.
  levels.emplace(3, 9000000000000000000);
  data::Map<int32_t, std::optional<data::Map<int64_t, int64_t>>> references;
  references.emplace(5, levels);
  // The amounts are nested by type, id and level: type 1, id 5, level 2 holds 100.
  storage.valueLookup.emplace(1, references);
  data::TOLVData first;
  first.Language = "EN";
  first.Platform = "Android";
  first.ForumURL = "first";
  // Both rows have the same language and platform and differ in the URL, which shows which of them
  // the look-up keeps.
  data::TOLVData later = first;
  later.ForumURL = "later";
  storage.tolvData = {first, later};
  storage.telemetryButtonByFullPath.emplace("Canvas/Panel/btn", std::string("panel_btn"));
  storage.telemetryButtonByScriptingTag.emplace("tag", std::string("tagged"));
  return GlobalTypeGameData(std::move(storage));
}

TEST(GlobalTypeGameDataTest, RelativeAmounts) {
  const auto types = GlobalTypes();
  EXPECT_EQ(types.GetRelativeAmount(9, 5, 2.5F, 2), 2) << "absent type: the multiplier, truncated";
  // 100 * 2.5 = 250. Type 9 above has no amounts to scale, so there the multiplier itself is the
  // result, while a missing level of a known type gives 0.
  EXPECT_EQ(types.GetRelativeAmount(1, 5, 2.5F, 2), 250);
  EXPECT_EQ(types.GetRelativeAmount(1, 5, 2.5F, 4), 0) << "absent level";
  EXPECT_EQ(types.GetRelativeAmount(1, 5, 2.0F, 3), INT64_MAX) << "saturates instead of overflowing";
  EXPECT_EQ(types.GetRelativeAmount("Resource", "Gold", 1.0F, 2), 100);
  // Type names must be known, whereas an unknown numeric type is accepted and falls back to the
  // multiplier.
  EXPECT_THROW(types.GetRelativeAmount("Nope", "Gold", 1.0F, 2), GlobalTypeError);
  EXPECT_EQ(types.GetValueByType(1, 5, 2), 100);
  // A plain value has no multiplier to fall back on, so a missing level and a missing type both
  // give 0.
  EXPECT_EQ(types.GetValueByType(1, 5, 7), 0);
  EXPECT_EQ(types.GetValueByType(4, 5, 7), 0);
}

TEST(GlobalTypeGameDataTest, NamesAndSettings) {
  const auto types = GlobalTypes();
  EXPECT_EQ(types.GetResourceTypeNameFromId(5), "Gold") << "the first in the map's order";
  EXPECT_EQ(types.GetResourceTypeNameFromId(6), "");
  EXPECT_EQ(types.GetResourceIdFromTypeName("Wood"), 0);
  EXPECT_EQ(types.GetTOLVDataForLanguage("EN").ForumURL, std::optional<std::string>("later"));
  // An unknown language throws, while the unknown resource id and name above give "" and 0.
  EXPECT_THROW(types.GetTOLVDataForLanguage("FR"), GlobalTypeError);
  std::string name;
  EXPECT_TRUE(types.TryGetTelemetryButtonName("btn", "Canvas/Panel/btn", std::nullopt, name));
  EXPECT_EQ(name, "panel_btn");
  // The path is not stored, so the scripting tag decides. Without a tag, as in the next call,
  // nothing is found and the result is false.
  EXPECT_TRUE(types.TryGetTelemetryButtonName("other", "x", std::string("tag"), name));
  EXPECT_EQ(name, "tagged");
  EXPECT_FALSE(types.TryGetTelemetryButtonName("other", "x", std::nullopt, name));

  // From the button's scene object: its path in the scene, then its scripting tag.
  engine::Engine engine;
  auto* canvas = engine::GameObject::Create("Canvas");
  auto* panel = engine::GameObject::Create("Panel");
  auto* button = engine::GameObject::Create("btn");
  // The parents must be set before the look-up, because the path "Canvas/Panel/btn" is put
  // together from the chain of transforms.
  panel->transform()->SetParent(canvas->transform());
  button->transform()->SetParent(panel->transform());
  EXPECT_TRUE(types.TryGetTelemetryButtonName(*button, name));
  EXPECT_EQ(name, "panel_btn");
  auto* other = engine::GameObject::Create("other");
  // Neither a stored path nor a tag yet. Adding the tag component below is what makes the same
  // object resolve.
  EXPECT_FALSE(types.TryGetTelemetryButtonName(*other, name));
  other->AddComponent<ScriptingTag>("tag");
  EXPECT_TRUE(types.TryGetTelemetryButtonName(*other, name));
  EXPECT_EQ(name, "tagged");
  EXPECT_THROW(types.CreateObtainableFromGlobalTypes("Potion", "x", 1), GlobalTypeError);
}

}  // namespace
}  // namespace vyk::quillon
