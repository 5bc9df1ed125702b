// The replay HUD's participant portraits over the sample replay: item i of a team's list follows the
// team's i-th spawned entity, surplus items and portraits outside a list hide, the health values
// and the entity's sequences and combat events reach the portrait, and a late portrait binds at
// once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/UIBattleReplayParticipantPortrait.h"
#include "combat/replay/WorldEntity.h"
#include "core/VykRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

class Portraits : public ReplaySceneFixture {
 protected:
  // A list of pCount portrait items of pTeam.
  std::vector<UIBattleReplayParticipantPortrait*> List(int32_t pTeam, int32_t pCount) {
    engine::GameObject* root = engine::GameObject::CreateUI("Portraits");
    engine::GameObject* item = engine::GameObject::CreateUI("Portrait");
    item->transform()->SetParent(root->transform(), false);
    item->AddComponent<SceneModelContext>();
    item->AddComponent<UIBattleReplayParticipantPortrait>()->TeamId = pTeam;
    auto* list = root->AddComponent<UIArray>();
    std::vector<int32_t> slots(static_cast<size_t>(pCount));
    list->MapData<int32_t, UIBattleReplayParticipantPortrait>(
        slots, std::function<void(UIBattleReplayParticipantPortrait*, const int32_t&, int32_t)>(
                   [](UIBattleReplayParticipantPortrait*, const int32_t&, int32_t) {}));
    return list->GetItems<UIBattleReplayParticipantPortrait>();
  }
};

TEST_F(Portraits, ItemsFollowTheTeamsEntitiesInSpawnOrderAndSurplusItemsHide) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  std::vector<BattlefieldEntity*> team;
  director->Battlefield()->GetEntities(1, team);
  ASSERT_FALSE(team.empty());
  const auto items = List(1, static_cast<int32_t>(team.size()) + 2);
  ASSERT_EQ(items.size(), team.size() + 2);
  harness.Frame(0.05f);  // the portraits start and bind at once: the replay has loaded
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= team.size()) {
      EXPECT_FALSE(items[i]->gameObject()->activeSelf()) << "item " << i << " has no entity";
      continue;
    }
    EXPECT_EQ(items[i]->targetBattlefieldEntity(), team[i]) << i;
    int32_t index = -1;
    int32_t level = -1;
    EXPECT_TRUE(items[i]->Context->SearchWithKey("Index", index, false));
    EXPECT_EQ(index, static_cast<int32_t>(i));
    EXPECT_TRUE(items[i]->Context->SearchWithKey("Level", level, false));
    EXPECT_EQ(level, team[i]->GetSimMercenary()->level);
  }

  // Health changes of the entity reach its portrait; another entity's events do not.
  BattlefieldEntity* first = team.front();
  first->AsWorldEntity()->SetHealth(int64_t{1});
  harness.Frame(0.05f);
  int64_t health = -1;
  EXPECT_TRUE(items[0]->Context->SearchWithKey("CurrentHealth", health, false));
  EXPECT_EQ(health, 1);
  CombatActionEvent event{"AttackEvent", first, nullptr, std::make_shared<library::ValueDictionary>()};
  (*event.display)["level"] = library::Value(int32_t{4});
  director->OnCombatEvent->Invoke(&event);
  library::ValueDictionaryPtr shown;
  EXPECT_TRUE(items[0]->Context->SearchWithKey("AttackEvent", shown, false));
  if (team.size() > 1) {
    EXPECT_FALSE(items[1]->Context->SearchWithKey("AttackEvent", shown, false)) << "another source: ignored";
  }
}

TEST_F(Portraits, APortraitOutsideAListHidesAndALatePortraitBindsAtOnce) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr);
  engine::GameObject* lone = engine::GameObject::CreateUI("Lone");
  lone->AddComponent<SceneModelContext>();
  auto* portrait = lone->AddComponent<UIBattleReplayParticipantPortrait>();
  harness.Frame(0.05f);
  EXPECT_FALSE(lone->activeSelf());
  EXPECT_EQ(portrait->targetBattlefieldEntity(), nullptr);

  std::vector<BattlefieldEntity*> defenders;
  director->Battlefield()->GetEntities(2, defenders);
  ASSERT_FALSE(defenders.empty());
  const auto late = List(2, 1);
  harness.Frame(0.05f);
  EXPECT_EQ(late.front()->targetBattlefieldEntity(), defenders.front());
  engine::Destroy(late.front()->gameObject());
  harness.Frame(0.05f);
  // Destroyed: the entity's health and sequences no longer reach it (nothing to crash into).
  defenders.front()->AsWorldEntity()->SetHealth(int64_t{0});
  defenders.front()->AsWorldEntity()->BroadcastSequence("DamageTaken", false);
  harness.Frame(0.05f);
}

}  // namespace
}  // namespace vyk::quillon::testing
