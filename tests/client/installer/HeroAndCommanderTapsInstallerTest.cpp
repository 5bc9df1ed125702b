// The commander profile, the hero detail window's strip of mercenaries and the hero recruit window
// as a finger meets them in the started client, against the local server over loopback: a tap at
// each shown control's centre presses that control (no copy of a list's row covers another, no
// part of one control covers its neighbour), and the taps do what those controls do.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/CommanderGameData.h"
#include "data/core/MercenariesGameData.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "records/CommanderGameDataStorage.h"
#include "records/MercenariesData.h"
#include "screens/alliance/CommanderProfileUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/HeroRecruitUI.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ArmiesScript.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using ::vyk::testing::PathBelow;
using ::vyk::testing::UIProbe;

// Commander appearances and mercenaries beside the sample's own: three appearances more, and
// three mercenaries of a progression with levels (a strip of several entries).
constexpr int32_t FIRST_APPEARANCE = 4101;
constexpr int32_t FIRST_HERO = 4111;
constexpr int32_t HERO_PROGRESSION = 4120;
constexpr int32_t MORE = 3;

void AddRows(const fs::path& pBundles) {
  testing::PatchBundleTable<data::CommanderGameDataStorage>(pBundles, "CommanderData.bytes", [](data::CommanderGameDataStorage& pTable) {
    if (!pTable.commanderAppearanceData) pTable.commanderAppearanceData.emplace();
    for (int32_t i = 0; i < MORE; ++i) {
      data::CommanderAppearanceData appearance;
      appearance.ID = FIRST_APPEARANCE + i;
      appearance.IconName = "icon_" + std::to_string(i);
      pTable.commanderAppearanceData->push_back(appearance);
    }
  });
  testing::PatchBundleTable<data::MercenariesData>(pBundles, "Mercenaries.bytes", [](data::MercenariesData& pTable) {
    for (int32_t i = 0; i < MORE; ++i) {
      data::MercenaryData row;
      row.Reference = "merc_strip_" + std::to_string(i);
      row.ProgressionReference = "prog_strip";
      row.Id = FIRST_HERO + i;
      row.ProgressionId = HERO_PROGRESSION;
      // Rarer than the sample's own: the strip lists them first.
      row.Rarity = 5;
      pTable.mercenaries.push_back(row);
    }
    auto& levels = pTable.levelDataByProgressionId[HERO_PROGRESSION].emplace();
    for (int32_t level = 1; level <= 10; ++level) levels[level] = data::MercenaryLevelData{1000, 400, std::nullopt};
  });
}

class HeroAndCommanderTapsInstallerTest : public testing::BundleClientTest {
 protected:
  HeroAndCommanderTapsInstallerTest() : BundleClientTest("vyk-hero-commander-taps") {}

  void StartClient() {
    // The player holds the first added mercenary: the profile's first hero slot shows it.
    const auto held = [](::vyk::nettest::Server& pServer) {
      network::playerdocument::protobuf::MercenaryDTOProto hero;
      hero.id = FIRST_HERO;
      hero.level = 2;
      pServer.protocol.AddDocumentPatch([hero](network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
        if (!pDocument.mercenaries) pDocument.mercenaries.emplace();
        pDocument.mercenaries->mercenaries.push_back(hero);
      });
      localserver::ArmiesOptions armies;
      armies.mercenaries = {hero};
      localserver::ArmiesScript(armies).Install(pServer.protocol);
    };
    ASSERT_NO_FATAL_FAILURE(BundleClientTest::StartClient(held, AddRows));
    ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  }

  // The shown, pressable copies of the row at pRowPath (a path below the window ending in the
  // row's name), in hierarchy order.
  static std::vector<engine::Button*> Rows(const engine::GameObject& pWindow, std::string_view pRowPath) {
    std::vector<engine::Button*> found;
    for (engine::Button* button : pWindow.GetComponentsInChildren<engine::Button>(false)) {
      if (PathBelow(button->transform(), pWindow.transform()) == std::string(pRowPath) + "(Clone)" && button->IsInteractable()) {
        found.push_back(button);
      }
    }
    return found;
  }

  // Opens the window and waits until it takes touches with at least pCount shown copies of the
  // row at pRowPath.
  engine::GameObject* Open(std::shared_ptr<WindowUIData> pData, const std::string& pScene, std::string_view pRowPath, size_t pCount) {
    if (Stack() == nullptr) return nullptr;
    Stack()->OpenWindow(std::move(pData));
    engine::GameObject* window = nullptr;
    const bool shown = RunUntil([&] {
      window = UIProbe::Find("WindowStacks/PlayerBaseStack/" + pScene);
      auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
      return caster != nullptr && caster->enabled() && window->activeInHierarchy() && Rows(*window, pRowPath).size() >= pCount;
    }, 900);
    std::string controls;
    if (window != nullptr) {
      for (engine::Button* button : window->GetComponentsInChildren<engine::Button>(true)) {
        const engine::Vector2 at = UIProbe::Centre(*button->gameObject());
        controls += PathBelow(button->transform(), window->transform()) + (button->IsInteractable() ? "" : " (inert)") + " at " +
                    std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + "; ";
      }
    }
    EXPECT_TRUE(shown) << pScene << " shows " << pCount << " copies of " << pRowPath << "; its controls: " << controls;
    return shown ? window : nullptr;
  }

  // The shown, pressable buttons of pControls a tap at their centre misses, each with its point and
  // what the tap touches instead.
  static std::vector<std::string> Unreached(const engine::GameObject& pWindow, const std::vector<engine::Button*>& pControls) {
    std::vector<std::string> missed;
    for (const engine::Button* control : pControls) {
      if (!control->gameObject()->activeInHierarchy() || !control->IsInteractable()) continue;
      const std::string touched = ::vyk::testing::TapMisses(*control, pWindow.transform());
      if (touched.empty()) continue;
      const engine::Vector2 at = UIProbe::Centre(*control->gameObject());
      missed.push_back(PathBelow(control->transform(), pWindow.transform()) + " at " + std::to_string(static_cast<int>(at.x)) + "," +
                       std::to_string(static_cast<int>(at.y)) + " (touches " + touched + ")");
    }
    return missed;
  }
  // Every shown control of the window.
  static std::vector<std::string> Unreached(const engine::GameObject& pWindow) {
    return Unreached(pWindow, pWindow.GetComponentsInChildren<engine::Button>(false));
  }

  // A player's tap at the control's centre; true when the tap took it (the control pressed).
  static bool Tap(const engine::Button& pControl) {
    engine::Button* pressed = nullptr;
    engine::EventSystem::Tap(UIProbe::Centre(*pControl.gameObject()), &pressed);
    return pressed == &pControl;
  }
};

// The profile's controls (each appearance of the list, the appearance and leaderboard buttons
// beside the hero slots) each take the tap at their point; a tap on the appearance button opens
// the appearance change and a tap on an appearance chooses it.
TEST_F(HeroAndCommanderTapsInstallerTest, EachControlOfTheCommanderProfileTakesItsTap) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  engine::GameObject* root =
      Open(std::make_shared<CommanderProfileUIData>(), CommanderProfileUIData::SCENE_NAME, "AppearanceScroll/AppearanceItems/AppearanceItemTemplate", 2);
  ASSERT_NE(root, nullptr);
  auto* window = root->GetComponent<CommanderProfileUI>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Unreached(*root), std::vector<std::string>{});
  engine::Transform* change = root->transform()->Find("ChangeAppearanceButton");
  ASSERT_NE(change, nullptr);
  ASSERT_TRUE(Tap(*change->gameObject()->GetComponent<engine::Button>()));
  EXPECT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::CHANGE_APPEARANCE);
  const std::vector<engine::Button*> items = Rows(*root, "AppearanceScroll/AppearanceItems/AppearanceItemTemplate");
  ASSERT_GE(items.size(), 2U);
  for (engine::Button* item : {items.back(), items.front()}) {
    const int32_t id = item->gameObject()->GetComponent<CommanderAppearanceItem>()->AppearanceID();
    ASSERT_TRUE(Tap(*item)) << "appearance " << id;
    EXPECT_EQ(window->AvatarSelectedID(), id);
  }
  engine::Transform* leaderboard = root->transform()->Find("LeaderboardButton");
  ASSERT_NE(leaderboard, nullptr);
  EXPECT_TRUE(Tap(*leaderboard->gameObject()->GetComponent<engine::Button>()));
  // A finger just beside a hero slot presses no slot: nothing of a slot (its hero's icon included)
  // reaches over its neighbours.
  ASSERT_FALSE(window->HeroSlots.empty());
  ASSERT_NE(window->HeroSlots.front().Get(), nullptr);
  EXPECT_EQ(window->HeroSlots.front()->HeroUniqueID(), FIRST_HERO) << "the first slot shows the player's hero";
  for (int32_t slot = 0; slot < CommanderProfileUI::HERO_SLOT_COUNT; ++slot) {
    engine::Transform* at = root->transform()->Find(std::string(CommanderProfileUI::HERO_SLOTS) + "/HeroSlot" + std::to_string(slot));
    ASSERT_NE(at, nullptr);
    const auto* rect = static_cast<const engine::RectTransform*>(at);
    const engine::Rect area = rect->rect();
    const float gap = 2;
    for (const engine::Vector2 beside : {engine::Vector2{area.xMin() - gap, area.center().y}, engine::Vector2{area.xMax() + gap, area.center().y},
                                         engine::Vector2{area.center().x, area.yMin() - gap}, engine::Vector2{area.center().x, area.yMax() + gap}}) {
      const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::ScreenPoint(*at->gameObject(), beside));
      EXPECT_NE(target.at, at) << "a tap beside hero slot " << slot << " at " << beside.x << "," << beside.y << " of its rectangle";
    }
  }
}

// Each mercenary of the strip takes the tap at its point, and the tap shows that mercenary.
TEST_F(HeroAndCommanderTapsInstallerTest, EachMercenaryOfTheHeroDetailStripTakesItsTap) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  const auto mercenaries = container->Resolve<IGameData>()->Mercenaries();
  ASSERT_NE(mercenaries, nullptr);
  const data::MercenaryData* shown = mercenaries->GetMercenaryFromId(FIRST_HERO);
  ASSERT_NE(shown, nullptr);
  auto data = std::make_shared<HeroDetailUIData>(shown);
  data->SetShowAll(true);
  const std::string strip = std::string(HeroDetailUI::MERC_STRIP) + "/Content/Panel/Entry";
  engine::GameObject* root = Open(data, HeroDetailUIData::SCENE_NAME, strip, 2);
  ASSERT_NE(root, nullptr);
  auto* window = root->GetComponent<HeroDetailUI>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Unreached(*root, Rows(*root, strip)), std::vector<std::string>{});
  // The strip scrolls to the shown mercenary once the window stands: a tap at the strip's middle
  // lands on the shown mercenary's entry.
  engine::Transform* view = root->transform()->Find(HeroDetailUI::MERC_STRIP);
  ASSERT_NE(view, nullptr);
  const auto middle = [&]() -> std::shared_ptr<const data::MercenaryData> {
    const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*view->gameObject()));
    auto* context = target.at != nullptr && target.clicks ? target.at->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
    return context != nullptr ? context->GetContextData<std::shared_ptr<const data::MercenaryData>>() : nullptr;
  };
  EXPECT_TRUE(RunUntil([&] { return middle() && middle()->Id == shown->Id; }, 120))
      << "the strip's middle shows " << (middle() ? std::to_string(middle()->Id) : std::string("no mercenary"));
  // A tap on the last entry, then on the first, shows that entry's mercenary.
  for (const bool last : {true, false}) {
    // The entries that show one of the added mercenaries (the spare ones beyond the list's ends
    // show none; the sample's own have no levels to show).
    std::vector<std::pair<engine::Button*, std::shared_ptr<const data::MercenaryData>>> listed;
    for (engine::Button* entry : Rows(*root, strip)) {
      auto* context = entry->gameObject()->GetComponent<UIModelContextBase>();
      auto record = context != nullptr ? context->GetContextData<std::shared_ptr<const data::MercenaryData>>() : nullptr;
      if (record && record->ProgressionId == HERO_PROGRESSION) listed.emplace_back(entry, std::move(record));
    }
    ASSERT_GE(listed.size(), 2U);
    const auto& [entry, record] = last ? listed.back() : listed.front();
    ASSERT_TRUE(Tap(*entry)) << "mercenary " << record->Id;
    ASSERT_NE(window->ShownMercenary(), nullptr);
    EXPECT_EQ(window->ShownMercenary()->Id, record->Id);
  }
}

// The three draw buttons stand apart: each takes the tap at its point.
TEST_F(HeroAndCommanderTapsInstallerTest, EachDrawButtonOfTheHeroRecruitWindowTakesItsTap) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  engine::GameObject* root = Open(std::make_shared<HeroRecruitUIData>(), HeroRecruitUIData::SCENE_NAME, "GachaButtonRoot/GachaButtonTemplate", 3);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Unreached(*root), std::vector<std::string>{});
}

}  // namespace
}  // namespace vyk::quillon
