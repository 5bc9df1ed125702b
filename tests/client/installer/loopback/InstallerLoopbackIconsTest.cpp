// The icons of the client started against the local server's sample world, with the client's
// shipped bundles (the sample tables with the imported sample world laid over them, and the
// sprites bundle of icon collections): the window stacks' sprite collections come from the
// bundles, every icon the display packages name is one of their sprites, and the windows show
// them: the resource bar's icons on the base's HUD and each entry's icon in the use-items window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "heroes/deployment/MercenaryGridSelectionPanel.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/UseItemsUI.h"
#include "screens/feed/FeedUI.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "screens/heroes/SquadManagementUI.h"
#include "screens/heroes/SquadSceneParts.h"
#include "screens/hud/MainHud.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {
namespace {

#if defined(VYK_CLIENT_BUNDLES_DIR)

using ::vyk::testing::UIProbe;

// The attributes of a display package that name a sprite: the icons ("Icon", "ClassIcon", ...)
// and the head shots.
bool NamesSprite(std::string_view pKey) {
  return pKey == "Headshot" || (pKey.size() >= 4 && pKey.substr(pKey.size() - 4) == "Icon");
}

// Every sprite name the display packages hold, each with the places that name it
// ("unitPackages/ClassIcon", ...).
std::map<std::string, std::set<std::string>> SpriteNames(const DisplayPackageGameData& pPackages) {
  std::map<std::string, std::set<std::string>> names;
  const auto add = [&](const std::string& pWhere, const data::DisplayPackageData& pPackage) {
    for (const auto& [key, value] : pPackage.GetContents()) {
      if (NamesSprite(key) && value && !value->empty()) names[*value].insert(pWhere + "/" + key);
    }
  };
  const auto addAll = [&](const std::string& pWhere, const DisplayPackageGameData::Packages& pMap) {
    for (const auto& [id, package] : pMap) {
      if (package) add(pWhere, *package);
    }
  };
  const data::DisplayPackageDataStorage& storage = pPackages.Storage();
  for (const auto& [type, packages] : storage.obtainablePackages) {
    if (packages) addAll("obtainablePackages[" + std::to_string(type) + "]", *packages);
  }
  for (const auto& [group, packages] : storage.generalPackageGroups) {
    if (!packages) continue;
    for (const data::DisplayPackageData& package : *packages) add("generalPackageGroups", package);
  }
  const std::pair<const char*, const DisplayPackageGameData::Packages*> maps[] = {
      {"buildingPackages", &storage.buildingPackages},
      {"bundlePackages", &storage.bundlePackages},
      {"gearPropertyPackages", &storage.gearPropertyPackages},
      {"gearSlotPackages", &storage.gearSlotPackages},
      {"objectivePackages", &storage.objectivePackages},
      {"skillPackages", &storage.skillPackages},
      {"unitPackages", &storage.unitPackages},
      {"conditionPackages", &storage.conditionPackages},
      {"generalPackages", &storage.generalPackages},
      {"boostPackages", &storage.boostPackages},
      {"techPackages", &storage.techPackages},
      {"gachaPackages", &storage.gachaPackages},
      {"achievementPackages", &storage.achievementPackages},
      {"allianceResearchPackages", &storage.allianceResearchPackages},
      {"allianceRequestPackages", &storage.allianceRequestPackages},
      {"codexPackages", &storage.codexPackages},
      {"techTreePackages", &storage.techTreePackages},
      {"relicCityPackages", &storage.relicCityPackages},
      {"realmPackages", &storage.realmPackages},
  };
  for (const auto& [where, map] : maps) addAll(where, *map);
  return names;
}

class IconsLoopbackTest : public ShippedBundlesLoopbackTest {
 protected:
  // The names of the collections the process-wide sprite look-up searches, in order.
  static std::vector<std::string> SearchedCollections() {
    std::vector<std::string> names;
    for (const SpriteCollectionPtr& collection : TempSpriteSystem::Collections()) {
      if (collection) names.push_back(collection->CollectionName());
    }
    return names;
  }
};

// The window stacks' holder loads its collections from the sprites bundle, and the sprite look-up
// behind every view's swap by name searches them: each icon and head shot that a display package
// of the sample world names is found there.
TEST_F(IconsLoopbackTest, EveryIconTheDisplayPackagesNameIsASpriteOfTheBundlesCollections) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const std::vector<std::string> searched = SearchedCollections();
  for (const char* collection : {"Icons", "Units", "Headshots"}) {
    EXPECT_NE(std::find(searched.begin(), searched.end(), collection), searched.end())
        << "the bundle collection " << collection << " is searched";
  }
  const auto gameData = container->Resolve<IGameData>();
  ASSERT_NE(gameData->DisplayPackages(), nullptr);
  const auto names = SpriteNames(*gameData->DisplayPackages());
  ASSERT_TRUE(names.contains("icon_food") && names.contains("class_icon_assault") && names.contains("headshot_marauder"))
      << "the sample world's packages name icons, class icons and head shots";
  engine::GameObject* probe = engine::GameObject::CreateUI("SpriteProbe");
  auto* image = probe->AddComponent<engine::Image>();
  std::string missing;
  for (const auto& [name, places] : names) {
    image->SetSprite("");
    if (UIUtils::ChangeImageSprite(image, name) && image->sprite() == name) continue;
    missing += "\n  " + name + " (";
    for (const std::string& place : places) missing += (place == *places.begin() ? "" : ", ") + place;
    missing += ")";
  }
  EXPECT_TRUE(missing.empty()) << "sprites no collection holds:" << missing;
  engine::Destroy(probe);
}

// The base's resource bar shows each resource's icon beside its amount.
TEST_F(IconsLoopbackTest, TheResourceBarShowsEachResourcesIcon) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const std::string bar = std::string("WindowStacks/PlayerBaseStack/MainHud/") + MainHud::RESOURCE_BAR;
  const std::map<std::string, std::string> expected = {
      {"Food", "icon_food"}, {"Energy", "icon_energy"}, {"Metal", "icon_metal"}, {"Oil", "icon_oil"}};
  std::map<std::string, std::string> shown;
  const bool all = RunUntil([&] {
    engine::GameObject* root = UIProbe::Find(bar);
    if (root == nullptr) return false;
    for (const auto& [resource, icon] : expected) {
      shown[resource] = UIProbe::ShownSprite(*root->transform(), resource + "/" + MainHud::RESOURCE_ICON);
    }
    return shown == expected;
  }, 600);
  EXPECT_TRUE(all);
  EXPECT_EQ(shown, expected);
}

// The use-items window for food lists the food items; the sample world's food pack shows its icon.
TEST_F(IconsLoopbackTest, TheUseItemsWindowShowsEachItemsIcon) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const auto types = container->Resolve<IGameData>()->GlobalTypeGameData();
  ASSERT_NE(types, nullptr);
  const int32_t food = types->GetResourceIdFromTypeName("Food");
  windows->CurrentGameStack()->OpenWindow(std::make_shared<UseItemsUIData>(int64_t{1000000000}, data::Obtainable{1, food, 0}));
  UseItemsUI* window = nullptr;
  std::vector<std::string> icons;
  const bool listed = RunUntil([&] {
    window = OnGameStack<UseItemsUI>();
    if (window == nullptr || window->ItemCollection() == nullptr) return false;
    icons.clear();
    for (engine::GameObject* entry : window->ItemCollection()->GetItems()) icons.push_back(UIProbe::ShownSprite(*entry->transform(), "Icon"));
    // A row shows its icon once its views have bound (an image with no sprite before).
    return !icons.empty() && std::all_of(icons.begin(), icons.end(), [](const std::string& pIcon) {
      return !pIcon.empty() && pIcon != "(hidden)";
    });
  }, 3000);
  EXPECT_TRUE(listed) << "the use-items window lists the food items, each with its icon";
  EXPECT_NE(std::find(icons.begin(), icons.end(), "icon_food"), icons.end()) << ::testing::PrintToString(icons);
}

// The mercenary centre's cards show each mercenary's head shot, torso picture and rarity border,
// and the squad window's roster shows the head shot of each mercenary the player holds, all as
// the sample world's mercenary display packages name them.
TEST_F(IconsLoopbackTest, TheMercenaryCardsAndTheSquadRosterShowEachMercenarysPictures) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  using Pictures = std::vector<std::string>;  // head shot, torso, border
  const std::map<std::string, Pictures> expected = {{"Scout", {"headshot_scout", "torso_scout", "border_common"}},
                                                    {"Ranger", {"headshot_ranger", "torso_ranger", "border_common"}},
                                                    {"Gunner", {"headshot_gunner", "torso_gunner", "border_common"}}};
  windows->CurrentGameStack()->OpenWindow(std::make_shared<MercenaryCenterUIData>());
  std::map<std::string, Pictures> cards;
  const bool carded = RunUntil([&] {
    MercenaryCenterUI* centre = OnGameStack<MercenaryCenterUI>();
    if (centre == nullptr || centre->MercenaryArray.Get() == nullptr) return false;
    cards.clear();
    for (engine::GameObject* card : centre->MercenaryArray->GetItems()) {
      const std::string name = UIProbe::LabelText(*card->transform(), MercenaryCenterUI::CARD_NAME);
      if (!expected.contains(name)) continue;
      cards[name] = {UIProbe::ShownSprite(*card->transform(), MercenaryCenterUI::CARD_HEADSHOT),
                     UIProbe::ShownSprite(*card->transform(), MercenaryCenterUI::CARD_PORTRAIT),
                     UIProbe::ShownSprite(*card->transform(), MercenaryCenterUI::CARD_BORDER)};
    }
    return cards == expected;
  }, 3000);
  EXPECT_TRUE(carded);
  EXPECT_EQ(cards, expected);

  windows->CurrentGameStack()->OpenWindow(std::make_shared<SquadManagementUIData>());
  std::set<std::string> roster;
  const std::set<std::string> held = {"headshot_scout", "headshot_ranger", "headshot_gunner"};
  // The roster stands on the editing screen, which the new squad button opens.
  bool editing = false;
  const bool listed = RunUntil([&] {
    SquadManagementUI* squads = OnGameStack<SquadManagementUI>();
    if (squads == nullptr || squads->MercGridPanel.Get() == nullptr) return false;
    if (!editing) editing = UIProbe::Press(*squads->gameObject(), "Screen/SquadView/NewSquadButton");
    roster.clear();
    for (const auto& [id, entry] : squads->MercGridPanel->MercGridContexts) {
      if (entry.Get() == nullptr) continue;
      roster.insert(UIProbe::ShownSprite(*entry->transform(), std::string("Portrait/") + squadscene::PORTRAIT_HEAD_SHOT));
    }
    return roster == held;
  }, 3000);
  EXPECT_TRUE(listed);
  EXPECT_EQ(roster, held);
}

// The system feed's battle report shows both sides' head shots by their avatars (the local
// player's and the other player's).
TEST_F(IconsLoopbackTest, TheSystemFeedsBattleReportShowsBothSidesHeadShots) {
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  windows->CurrentGameStack()->OpenWindow(std::make_shared<FeedUIData>(FeedUIData::FeedUIDataType::System, -1));
  const std::string content = "FeedAreaStateObject/System/Channels/System_Tab/SystemFeed/Viewport/Content";
  std::map<std::string, std::string> shown;
  const std::map<std::string, std::string> expected = {{"BattleReportFeedItem(Clone)/LeftPlayerIcon", "head_general"},
                                                       {"BattleReportFeedItem(Clone)/RightPlayerIcon", "head_scout"}};
  const bool all = RunUntil([&] {
    FeedUI* feed = OnGameStack<FeedUI>();
    engine::Transform* rows = feed != nullptr ? feed->transform()->Find(content) : nullptr;
    if (rows == nullptr) return false;
    shown.clear();
    for (engine::GameObject* row : UIProbe::ShownChildren(*rows)) {
      for (const auto& [path, sprite] : expected) {
        const std::string rowName = path.substr(0, path.find('/'));
        if (row->name() == rowName) shown[path] = UIProbe::ShownSprite(*row->transform(), path.substr(path.find('/') + 1));
      }
    }
    return shown == expected;
  }, 3000);
  EXPECT_TRUE(all);
  EXPECT_EQ(shown, expected);
}

#endif  // VYK_CLIENT_BUNDLES_DIR

}  // namespace
}  // namespace vyk::quillon
