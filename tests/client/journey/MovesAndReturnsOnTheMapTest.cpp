// The radial menu's moves and returns on the world map under the player's finger: the whole client
// against the local server's sample world, on the map by the navigation bar.
//   - The own march's instant return: the march is called home at once (the server removes it and
//     takes its gems), its entity leaves the map and the menu closes.
//   - An empty cell's camp opens the deployment to encamp there; its move shows the move's marker
//     at the cell with its own menu, whose cancel takes the marker away and whose confirm moves
//     the base there: the server answers, the map shows the own base at the cell and no longer
//     where it stood.
//   - The own base's random move asks first; the confirmation uses the random move item and the
//     server moves the base where it likes: the view follows it there and the map shows it.
//   - The allied member's base, where the player's own reinforcement is stationed, offers its
//     recall: the reinforcement sets out for home, and the base's menu then offers the recall no
//     more.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/RadialMenu.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/IMapEntity.h"
#include "map/model/IMapManager.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapEntityInputHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::journey {
namespace {

using ::vyk::testing::UIProbe;

// A free cell beside the player's base (the move's marker fits there).
constexpr library::Point2D EMPTY_CELL{12, 9};
constexpr library::Point2D BASE_CELL{localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second};
constexpr library::Point2D ALLY_CELL{localserver::SAMPLE_ALLY_CELL.first, localserver::SAMPLE_ALLY_CELL.second};

class MovesAndReturnsOnTheMap : public WholeClientSession {
 protected:
  void SetUp() override {
    // The recall needs the player's reinforcement stationed at the allied base.
    worldOptions.ownReinforcementAtTheAlly = true;
    StartSession("MovesAndReturnsOnTheMap", "moves-and-returns-on-the-map");
  }
  void TearDown() override { EndSession(400); }

  std::shared_ptr<library::IDataCenter> Center() const { return client->Container().TryResolve<library::IDataCenter>(); }
  std::shared_ptr<map::IMapManager> Maps() const { return client->Container().TryResolve<map::IMapManager>(); }

  // What the open menu is on, for messages.
  std::string Target() const {
    auto* open = client->Find<radial::RadialMenuUI>("RadialMenu");
    const auto data = MenuData(open);
    if (!data) return "nothing";
    std::string what = "info type " + std::to_string(static_cast<int>(data->InfoType)) + " at " + std::to_string(data->Coord.x) +
                       "," + std::to_string(data->Coord.y);
    if (data->MapEntity) {
      what += ", entity type " + std::to_string(static_cast<int>(data->MapEntity->IdType())) + " at " +
              std::to_string(data->MapEntity->Location().x) + "," + std::to_string(data->MapEntity->Location().y);
    }
    return what + ", ring" + Ring(*open);
  }
  static std::shared_ptr<RadialMenuData> MenuData(radial::RadialMenuUI* pMenu) {
    return pMenu != nullptr ? std::dynamic_pointer_cast<RadialMenuData>(pMenu->WindowData()) : nullptr;
  }

  // Taps until the radial menu is open on what pOpenOnIt accepts: pTap is one tap (false when
  // there is nothing to tap yet).
  radial::RadialMenuUI* TapUntilTheMenuOpens(const std::function<bool()>& pTap,
                                             const std::function<bool(const RadialMenuData&)>& pOpenOnIt) {
    radial::RadialMenuUI* menu = nullptr;
    const auto open = [&] {
      menu = client->Find<radial::RadialMenuUI>("RadialMenu");
      const auto data = MenuData(menu);
      return data != nullptr && pOpenOnIt(*data);
    };
    const bool opened = client->RunUntil([&] {
      if (open()) return true;
      pTap();
      client->RunFrames(10);
      return open();
    }, 300);
    return opened ? menu : nullptr;
  }
  // A tap on the scene object of the map entity standing at pCell.
  std::function<bool()> TapOnTheEntityAt(library::Point2D pCell) {
    return [this, pCell] {
      const auto maps = Maps();
      const map::MapEntityPtr entity = maps ? maps->GetMapEntityAtLocation(pCell) : nullptr;
      engine::GameObject* object = entity ? entity->SceneObject() : nullptr;
      return object != nullptr && object->activeInHierarchy() && client->TapSceneObject(*object, true);
    };
  }
  static std::function<bool(const RadialMenuData&)> OnTheEntityAt(library::Point2D pCell) {
    return [pCell](const RadialMenuData& pData) {
      return pData.InfoType == RadialMenuInfoType::MapEntity && pData.MapEntity && pData.MapEntity->Location() == pCell;
    };
  }

  // Waits for the ring button pName of the menu to show and be pressable.
  UIModelContextBase* PressableButton(radial::RadialMenuUI& pMenu, const std::string& pName) {
    UIModelContextBase* button = nullptr;
    client->RunUntil([&] {
      button = RingButton(pMenu, pName);
      return button != nullptr && client->CanPress(pMenu, "ScreenSpaceCanvas/Content/Buttons/" + button->gameObject()->name());
    }, 300);
    return button;
  }
  // Presses the ring button pName, shown with the name pShown.
  void PressRingButton(radial::RadialMenuUI& pMenu, const std::string& pName, const std::string& pShown) {
    UIModelContextBase* button = PressableButton(pMenu, pName);
    ASSERT_NE(button, nullptr) << "the menu offers no pressable " << pName << " but" << Ring(pMenu) << "; " << client->WindowStacks();
    EXPECT_EQ(ButtonName(*button), pShown) << pName;
    client->RunFrames(10);  // past the press throttle of a menu window pressed a moment ago
    ASSERT_TRUE(UIProbe::Press(*button->gameObject(), "")) << pName;
  }

  // The own base as the map shows it at pCell: a base entity of the player with its scene object.
  bool OwnBaseStandsAt(library::Point2D pCell) {
    const auto maps = Maps();
    const auto base = std::dynamic_pointer_cast<map::IMapBaseEntity>(maps ? maps->GetMapEntityAtLocation(pCell) : nullptr);
    return base != nullptr && base->PlayerId() == localserver::SAMPLE_PLAYER_ID && base->SceneObject() != nullptr;
  }
  std::optional<library::Point2D> BaseCellTheClientKnows() const {
    const auto center = Center();
    const auto player = center ? center->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
    return player ? player->GetPlayerBaseCell() : std::nullopt;
  }
  int64_t Held(int32_t pType, const char* pSubType) const {
    const auto center = Center();
    const auto inventory = center ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
    return inventory ? inventory->GetObtainableQuantity(pType, StringUtil::GetStringHash(pSubType)) : -1;
  }

  void CloseTheMenu() {
    if (auto* open = client->Find<radial::RadialMenuUI>("RadialMenu")) open->CloseWindow();
    client->RunUntil([&] { return client->Find<radial::RadialMenuUI>("RadialMenu") == nullptr; }, 120);
    client->RunFrames(40);  // past the menu's press throttle
  }
  // The prompt's button of pType, once the prompt shows.
  PromptButton* PromptButtonOf(PromptButtonType pType) {
    PromptButton* found = nullptr;
    client->RunUntil([&] {
      auto* prompt = client->Find<PromptUI>("PromptUI");
      if (prompt == nullptr) return false;
      for (PromptButton* button : prompt->Buttons()) {
        if (button->Type() == pType && button->IsShowing()) found = button;
      }
      return found != nullptr;
    }, 300);
    return found;
  }
};

// The march's object on the map: the one whose touch handler carries the player's march.
engine::GameObject* TheMarchsObject() {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      for (auto* handler : root->GetComponentsInChildren<map::MapEntityInputHandler>()) {
        const auto entity = handler->MapEntity.lock();
        const auto* march = dynamic_cast<const map::MapArmyMarching*>(entity.get());
        if (march != nullptr && march->ArmyId() == localserver::SAMPLE_MARCH_ID && handler->gameObject()->activeInHierarchy()) {
          return handler->gameObject();
        }
      }
    }
  }
  return nullptr;
}

TEST_F(MovesAndReturnsOnTheMap, TheOwnMarchsInstantReturnBringsItHomeAtOnceAndTakesItsGems) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  ASSERT_TRUE(client->RunUntil([] { return TheMarchsObject() != nullptr; }, 600)) << "the player's march is not on the map";
  ASSERT_TRUE(client->RunUntil([&] { return Held(StringUtil::GetStringHash("Currency"), "Gems") == localserver::SAMPLE_GEMS; }, 300))
      << "the player holds " << Held(StringUtil::GetStringHash("Currency"), "Gems") << " gems";
  radial::RadialMenuUI* menu = TapUntilTheMenuOpens(
      [&] {
        engine::GameObject* march = TheMarchsObject();
        return march != nullptr && client->TapSceneObject(*march, true);
      },
      [](const RadialMenuData& pData) {
        return pData.MapEntity && pData.MapEntity->ArmyId() == std::optional<int64_t>(localserver::SAMPLE_MARCH_ID);
      });
  ASSERT_NE(menu, nullptr) << "the tap on the march opened no menu on it; " << client->WindowStacks();
  const size_t errorsBefore = ErrorCount();
  ASSERT_NO_FATAL_FAILURE(PressRingButton(*menu, "InstantReturnTroops", "Instant Return"));

  // The server is asked to bring the march home at once; the menu closes.
  ASSERT_TRUE(client->RunUntil([&] {
    for (const auto& request : server->protocol.Received("InstantReturnArmyNetRequest")) {
      if (request.value("marchId", int64_t{-1}) == localserver::SAMPLE_MARCH_ID) return true;
    }
    return false;
  }, 600)) << "no instant return of the march reached the server; " << client->WindowStacks();
  // (Once the march leaves the map, the map takes it for arrived and selects the cell it was
  // heading for, whose own menu may open there.)
  EXPECT_TRUE(client->RunUntil([&] {
    const auto data = MenuData(client->Find<radial::RadialMenuUI>("RadialMenu"));
    return data == nullptr || !data->MapEntity || data->MapEntity->ArmyId() != std::optional<int64_t>(localserver::SAMPLE_MARCH_ID);
  }, 120)) << "the march's menu stayed open; " << client->WindowStacks();
  // The march is gone: from the player's armies and from the map; its gems are spent.
  const auto center = Center();
  ASSERT_NE(center, nullptr);
  EXPECT_TRUE(client->RunUntil([&] {
    const auto armies = center->GetData<army::ArmySharedData>(army::ArmySharedData::KEY);
    return armies != nullptr && armies->GetArmyData<army::IArmyData>(localserver::SAMPLE_MARCH_ID) == nullptr;
  }, 600)) << "the march is still among the player's armies";
  const auto marchOnTheMap = [&] {
    const auto entities = center->GetData<map::MapSharedData>(map::MapSharedData::KEY);
    std::vector<map::MapEntityPtr> marches;
    if (entities) entities->GetEntities(marches, map::MapEntityType::MarchingArmy);
    for (const auto& entity : marches) {
      const auto march = std::dynamic_pointer_cast<map::IMapMarchingArmyEntity>(entity);
      if (march && march->ArmyId() == localserver::SAMPLE_MARCH_ID) return true;
    }
    return false;
  };
  EXPECT_TRUE(client->RunUntil([&] { return !marchOnTheMap(); }, 600)) << "the march is still on the map";
  EXPECT_TRUE(client->RunUntil([&] {
    return Held(StringUtil::GetStringHash("Currency"), "Gems") == localserver::SAMPLE_GEMS - localserver::SAMPLE_INSTANT_RETURN_GEMS;
  }, 300)) << "the player holds " << Held(StringUtil::GetStringHash("Currency"), "Gems") << " gems";
  EXPECT_TRUE(server->protocol.Received("ReturnArmyNetRequest").empty()) << "an ordinary return was sent as well";
  EXPECT_EQ(ErrorCount(), errorsBefore) << (ErrorCount() > errorsBefore ? ErrorsSince(errorsBefore).front() : std::string());
}

TEST_F(MovesAndReturnsOnTheMap, AnEmptyCellsCampAndMove_TheMovesCancelTakesTheMarkerAwayItsConfirmMovesTheBaseThere) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  auto maps = Maps();
  ASSERT_NE(maps, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return OwnBaseStandsAt(BASE_CELL); }, 600)) << "the own base is not on the map";
  ASSERT_EQ(maps->GetMapEntityAtLocation(EMPTY_CELL), nullptr) << "the cell is not empty";
  const auto tapTheCell = [&] { return client->TapMapCell(EMPTY_CELL); };
  const auto onTheCell = [](const RadialMenuData& pData) {
    return pData.InfoType == RadialMenuInfoType::EmptyTile && pData.Coord == EMPTY_CELL;
  };
  const size_t errorsBefore = ErrorCount();

  // The camp: the deployment to encamp at the cell.
  radial::RadialMenuUI* menu = TapUntilTheMenuOpens(tapTheCell, onTheCell);
  ASSERT_NE(menu, nullptr) << "the tap on the empty cell opened no menu on it; " << client->WindowStacks();
  ASSERT_NO_FATAL_FAILURE(PressRingButton(*menu, "Encamp", "Encamp"));
  const auto deployment = OpenedWindowData<NewDeploymentUIData>(NewDeploymentUIData::SCENE_NAME);
  ASSERT_NE(deployment, nullptr) << "the camp opened no deployment; " << client->WindowStacks();
  EXPECT_EQ(deployment->DeployReason, DeployReason::Encamp);
  EXPECT_EQ(deployment->Destination, EMPTY_CELL);
  CloseWindowOf(NewDeploymentUIData::SCENE_NAME);
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(NewDeploymentUIData::SCENE_NAME) == nullptr; }, 120));
  CloseTheMenu();

  // The move: the marker shows at the cell, and the menu opens on it.
  const auto onTheMarker = [](const RadialMenuData& pData) {
    return pData.MapEntity && pData.MapEntity->IdType() == RadialTargetType::TeleportPlacement && pData.MapEntity->Location() == EMPTY_CELL;
  };
  const auto marker = [&](radial::RadialMenuUI* pMenu) -> engine::GameObject* {
    const auto data = MenuData(pMenu);
    const auto* target = data ? dynamic_cast<const map::MapEntityRadialTarget*>(data->MapEntity.get()) : nullptr;
    return target != nullptr && target->Entity() ? target->Entity()->SceneObject() : nullptr;
  };
  const auto showTheMarker = [&]() -> radial::RadialMenuUI* {
    radial::RadialMenuUI* onTheTile = TapUntilTheMenuOpens(tapTheCell, onTheCell);
    if (onTheTile == nullptr) return nullptr;
    PressRingButton(*onTheTile, "Teleport", "Teleport");
    radial::RadialMenuUI* shown = nullptr;
    client->RunUntil([&] {
      shown = client->Find<radial::RadialMenuUI>("RadialMenu");
      const auto data = MenuData(shown);
      return data != nullptr && onTheMarker(*data);
    }, 300);
    return shown != nullptr && MenuData(shown) && onTheMarker(*MenuData(shown)) ? shown : nullptr;
  };
  menu = showTheMarker();
  ASSERT_NE(menu, nullptr) << "the move showed no marker with its menu at the cell; the menu is on " << Target()
                           << "; " << client->WindowStacks();
  engine::GameObject* shownMarker = marker(menu);
  ASSERT_NE(shownMarker, nullptr);
  EXPECT_TRUE(shownMarker->activeInHierarchy()) << "the marker does not show";
  // Its menu names the move in the sample world's words (the name the cell is shared with, too).
  {
    std::function<engine::Text*(engine::Transform*)> kindLabel = [&](engine::Transform* pAt) -> engine::Text* {
      for (int i = 0; i < pAt->childCount(); ++i) {
        engine::Transform* child = pAt->GetChild(i);
        if (child->gameObject()->name() == "Type") return child->gameObject()->GetComponent<engine::Text>();
        if (engine::Text* found = kindLabel(child)) return found;
      }
      return nullptr;
    };
    engine::Text* kind = kindLabel(menu->transform());
    ASSERT_NE(kind, nullptr) << "the menu shows no kind";
    EXPECT_TRUE(client->RunUntil([&] { return kind->text() == "Teleport"; }, 120)) << "the menu's kind reads " << kind->text();
  }

  // Its cancel takes the marker away and moves nothing.
  ASSERT_NO_FATAL_FAILURE(PressRingButton(*menu, "TeleportCancel", "Cancel"));
  EXPECT_TRUE(client->RunUntil([&] { return !shownMarker->activeInHierarchy(); }, 300)) << "the cancelled marker still shows";
  client->RunFrames(20);
  EXPECT_TRUE(server->protocol.Received("TeleportPlayerBaseNetRequest").empty()) << "the cancel moved the base";
  EXPECT_TRUE(OwnBaseStandsAt(BASE_CELL));
  CloseTheMenu();

  // Its confirm moves the base there with the move item the player holds.
  menu = showTheMarker();
  ASSERT_NE(menu, nullptr) << "the move showed no marker again; " << client->WindowStacks();
  ASSERT_NO_FATAL_FAILURE(PressRingButton(*menu, "TeleportConfirm", "Move Here"));
  ASSERT_TRUE(client->RunUntil([&] { return !server->protocol.Received("TeleportPlayerBaseNetRequest").empty(); }, 600))
      << "no move reached the server; " << client->WindowStacks();
  const auto request = server->protocol.Received("TeleportPlayerBaseNetRequest").front();
  EXPECT_EQ(request.value("x", -1), EMPTY_CELL.x) << request.dump();
  EXPECT_EQ(request.value("y", -1), EMPTY_CELL.y) << request.dump();
  EXPECT_EQ(request.value("costItemId", 0), StringUtil::GetStringHash(localserver::SAMPLE_TELEPORT_ITEM)) << request.dump();
  EXPECT_TRUE(client->RunUntil([&] { return OwnBaseStandsAt(EMPTY_CELL); }, 600)) << "the map does not show the base at the cell";
  EXPECT_FALSE(OwnBaseStandsAt(BASE_CELL)) << "the map still shows the base where it stood";
  EXPECT_EQ(BaseCellTheClientKnows(), std::optional<library::Point2D>(EMPTY_CELL));
  EXPECT_TRUE(client->RunUntil([&] { return !shownMarker->activeInHierarchy(); }, 300)) << "the marker still shows after the move";
  EXPECT_EQ(ErrorCount(), errorsBefore) << (ErrorCount() > errorsBefore ? ErrorsSince(errorsBefore).front() : std::string());
}

TEST_F(MovesAndReturnsOnTheMap, TheOwnBasesRandomMoveAsksFirstThenTheServerMovesTheBaseAndTheViewFollows) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  ASSERT_TRUE(client->RunUntil([&] { return Held(0, localserver::SAMPLE_RANDOM_TELEPORT_ITEM) == 1; }, 300))
      << "the player holds no random move item";
  radial::RadialMenuUI* menu = TapUntilTheMenuOpens(TapOnTheEntityAt(BASE_CELL), OnTheEntityAt(BASE_CELL));
  ASSERT_NE(menu, nullptr) << "the tap on the own base opened no menu on it; " << client->WindowStacks();
  const size_t errorsBefore = ErrorCount();
  ASSERT_NO_FATAL_FAILURE(PressRingButton(*menu, "RandomTeleport", "Random Teleport"));

  // The question first: nothing is used before the answer.
  auto* prompt = client->Find<PromptUI>("PromptUI");
  ASSERT_TRUE(client->RunUntil([&] { return (prompt = client->Find<PromptUI>("PromptUI")) != nullptr; }, 300))
      << "the random move asked nothing; " << client->WindowStacks();
  EXPECT_EQ(prompt->TitleText(), "Move base");
  EXPECT_EQ(prompt->ContentText(), "Move your base to this place?");
  EXPECT_TRUE(server->protocol.Received("ConsumeItemsNetRequest").empty()) << "the item went before the answer";
  PromptButton* confirm = PromptButtonOf(PromptButtonType::Positive);
  ASSERT_NE(confirm, nullptr) << "the question has no confirm button";
  ASSERT_TRUE(UIProbe::Press(*confirm->gameObject(), ""));

  // The item is used; the server moves the base where it likes, the view follows it and the map
  // shows it there.
  ASSERT_TRUE(client->RunUntil([&] { return !server->protocol.Received("ConsumeItemsNetRequest").empty(); }, 600))
      << "the random move item was not used";
  const auto used = server->protocol.Received("ConsumeItemsNetRequest").front();
  EXPECT_TRUE(used.contains("consumeItems") &&
              used["consumeItems"].contains(std::to_string(StringUtil::GetStringHash(localserver::SAMPLE_RANDOM_TELEPORT_ITEM))))
      << used.dump();
  const library::Point2D moved{localserver::SAMPLE_RANDOM_TELEPORT_CELL.first, localserver::SAMPLE_RANDOM_TELEPORT_CELL.second};
  EXPECT_TRUE(client->RunUntil([&] { return BaseCellTheClientKnows() == std::optional<library::Point2D>(moved); }, 600))
      << "the client does not know the base's new cell";
  EXPECT_TRUE(client->RunUntil([&] { return OwnBaseStandsAt(moved); }, 900)) << "the map does not show the base at its new cell";
  EXPECT_FALSE(OwnBaseStandsAt(BASE_CELL)) << "the map still shows the base where it stood";
  EXPECT_TRUE(client->RunUntil([&] { return Held(0, localserver::SAMPLE_RANDOM_TELEPORT_ITEM) == 0; }, 300)) << "the item was not spent";
  EXPECT_TRUE(server->protocol.Received("TeleportPlayerBaseNetRequest").empty()) << "the random move asked for a cell";
  EXPECT_EQ(ErrorCount(), errorsBefore) << (ErrorCount() > errorsBefore ? ErrorsSince(errorsBefore).front() : std::string());
}

TEST_F(MovesAndReturnsOnTheMap, TheAlliedBaseRecallsTheOwnReinforcementStationedThereWhichSetsOutForHome) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());
  const auto center = Center();
  ASSERT_NE(center, nullptr);
  const auto reinforcement = [&]() -> std::shared_ptr<army::IArmyData> {
    const auto armies = center->GetData<army::ArmySharedData>(army::ArmySharedData::KEY);
    return armies ? armies->GetArmyData<army::IArmyData>(localserver::SAMPLE_OWN_REINFORCEMENT_ID) : nullptr;
  };
  ASSERT_TRUE(client->RunUntil([&] { return reinforcement() != nullptr && reinforcement()->ToLocation() == ALLY_CELL; }, 600))
      << "the player's reinforcement is not at the allied base";
  radial::RadialMenuUI* menu = TapUntilTheMenuOpens(TapOnTheEntityAt(ALLY_CELL), OnTheEntityAt(ALLY_CELL));
  ASSERT_NE(menu, nullptr) << "the tap on the allied base opened no menu on it; " << client->WindowStacks();
  const size_t errorsBefore = ErrorCount();
  ASSERT_NO_FATAL_FAILURE(PressRingButton(*menu, "ReturnReinforcements", "Recall Reinforcements"));
  ASSERT_TRUE(client->RunUntil([&] {
    for (const auto& request : server->protocol.Received("ReturnReinforcementsNetRequest")) {
      if (request.value("armyId", int64_t{-1}) == localserver::SAMPLE_OWN_REINFORCEMENT_ID) return true;
    }
    return false;
  }, 600)) << "no recall of the reinforcement reached the server";
  // It sets out for home.
  EXPECT_TRUE(client->RunUntil([&] { return reinforcement() != nullptr && reinforcement()->ToLocation() == BASE_CELL; }, 600))
      << "the recalled reinforcement does not head for the base";
  // The allied base's menu offers the recall no more, and the reinforcements still.
  CloseTheMenu();
  menu = TapUntilTheMenuOpens(TapOnTheEntityAt(ALLY_CELL), OnTheEntityAt(ALLY_CELL));
  ASSERT_NE(menu, nullptr) << "the allied base's menu did not open again; " << client->WindowStacks();
  ASSERT_NE(PressableButton(*menu, "SendReinforcements"), nullptr) << "the allied base offers no reinforcements";
  EXPECT_EQ(RingButton(*menu, "ReturnReinforcements"), nullptr) << "the allied base still offers the recall";
  EXPECT_EQ(ErrorCount(), errorsBefore) << (ErrorCount() > errorsBefore ? ErrorsSince(errorsBefore).front() : std::string());
}

}  // namespace
}  // namespace vyk::quillon::journey
