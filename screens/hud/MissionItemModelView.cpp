/*
 * Fills the item collection from what the model context holds: the handler looks up the mission,
 * the loot and the mission list, then ItemType picks the one to map. A mapped item is emptied
 * first, given its values and switched on last, so a reused item shows nothing of its former
 * element. Helpers above the handler list a mission's enemies, unpack record lists and copy
 * display packages. The services are resolved again on every call and may be missing, in which
 * case the items are still filled but lack the entries that come from game data.
 */
#include "screens/hud/MissionItemModelView.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/converters/ModelContextExtensions.h"
#include "combat/missions/MarchlessSim.h"
#include "core/IDataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "log/Debug.h"
#include "logic/simulation/SimParty.h"
#include "platform/di/Container.h"
#include "screens/combat/missions/MissionHUDManager.h"
#include "screens/combat/missions/MissionUI.h"
#include "data/core/ObtainableDisplayPackage.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Missions";

// Copies a package's entries under their own keys. An entry without a value is skipped, so its key
// stays absent from the item; this relies on the caller having cleared the item before.
void AddEntries(UIModelContextBase& pItem, const data::DisplayPackageData& pPackage) {
  for (const auto& [key, value] : pPackage.GetContents()) {
    if (value) pItem.SetValue(std::string(key), library::Value(*value));
  }
}

// The mercenaries of a mission's enemy party, army group by army group; none without a party.
std::vector<SimMercenary> EnemiesOf(const MarchlessSim::Mission& pMission, const IGameData* pGameData) {
  // No party and no game data both give an empty list rather than an error, so callers map zero
  // enemies and need no check of their own.
  if (!pMission.enemyParty || pGameData == nullptr) return {};
  try {
    return SimParty(*pMission.enemyParty, *pGameData).Mercenaries();
  } catch (const std::exception& pError) {
    // Building the party may throw. Catching it here costs one mission its enemies; the missions
    // branch calls this once per mission while mapping, and an escaping exception would break off
    // the whole list halfway.
    Debug::LogWarning(kFilter, fmt::format("The enemy party of mission {} cannot be listed: {}", pMission.Reference(),
                                           pError.what()));
    return {};
  }
}

// Unpacks the elements that hold a T. A null list gives an empty vector and elements of another
// kind are dropped, so the result can be shorter than the list and its indexes need not match.
template <class T>
std::vector<std::shared_ptr<T>> RecordsOf(const library::ValueListPtr& pList) {
  std::vector<std::shared_ptr<T>> records;
  if (!pList) return records;
  for (const library::Value& element : *pList) {
    if (auto record = element.AsRecord<T>()) records.push_back(std::move(record));
  }
  return records;
}
}  // namespace

void MissionItemModelView::HandleContextChanged() {
  UIModelContextBase* context = GetModel();
  // Tested before itemCollection() is touched: with no context or no template the present items
  // are left alone.
  if (context == nullptr || ItemTemplate.Get() == nullptr) return;
  // Without a container all the services are null; the uses below either test for that or hand the
  // null pointer on to helpers.
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto dataCenter = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;

  library::Value missionValue;
  library::ValueListPtr loot;
  library::ValueListPtr allMissions;
  // All three look-ups run whatever the ItemType is. The flags tell whether a key was found; the
  // branches also test the value, since a found key may hold a null list or a record of another
  // type.
  const bool hasMission = context->SearchWithKey(MISSION_KEY, missionValue, true);
  const bool hasLoot = context->SearchWithKey(LOOT_ITEM_KEY, loot, true);
  const bool hasAllMissions = context->SearchWithKey(ALL_MISSIONS_KEY, allMissions, true);
  const auto mission = hasMission ? missionValue.AsRecord<MarchlessSim::Mission>() : nullptr;
  UICollection<UIModelContextBase>& items = itemCollection();

  switch (ItemType) {
    case MissionItemType::OpponentMercs: {
      // No mission leaves the items as they were, while a mission without enemies goes on and maps
      // an empty list.
      if (!mission) return;
      const std::vector<SimMercenary> enemies = EnemiesOf(*mission, gameData.get());
      items.MapData<SimMercenary>(enemies, [&](UIModelContextBase* pItem, const SimMercenary& pMercenary, int32_t) {
        if (pItem == nullptr) return;
        pItem->ClearValues();
        // The mercenary is copied into a record of its own because the enemies vector ends with
        // this call, while the item keeps its values.
        pItem->SetValue("EnemyMerc", library::Value::Record(std::make_shared<const SimMercenary>(pMercenary)));
        pItem->SetValue("Level", library::Value(pMercenary.level));
        if (packages) AddEntries(*pItem, packages->GetFromMercenaryId(pMercenary.mercenaryId));
        pItem->gameObject()->SetActive(true);
      });
      return;
    }
    case MissionItemType::Missions: {
      if (!hasAllMissions || !allMissions) return;
      // The mission window lists its missions as items ("Mission" in each); a plain list of
      // missions is read as it stands.
      std::vector<std::shared_ptr<MarchlessSim::Mission>> missions;
      // Both shapes may be mixed in one list, and order is kept. For example, mission A, a
      // dictionary whose "Mission" is B and a dictionary without that key give A, B.
      for (const library::Value& element : *allMissions) {
        if (auto mission = element.AsRecord<MarchlessSim::Mission>()) {
          missions.push_back(std::move(mission));
        } else if (const library::ValueDictionaryPtr& item = element.AsDictionary()) {
          if (const library::Value* held = item->TryGet(MISSION_KEY)) {
            if (auto listed = held->AsRecord<MarchlessSim::Mission>()) missions.push_back(std::move(listed));
          }
        }
      }
      const auto marchless = gameData ? gameData->Marchless() : nullptr;
      // Searched for once and then kept; a failed search leaves null and is tried again at the
      // next change. The copy constructor does not carry the pointer over, so a copied view finds
      // the window it lies in itself.
      if (missionUI == nullptr) missionUI = gameObject()->GetComponentInParent<MissionUI>(true);
      items.MapData<std::shared_ptr<MarchlessSim::Mission>>(
          missions, [&](UIModelContextBase* pItem, const std::shared_ptr<MarchlessSim::Mission>& pMission, int32_t) {
            if (pItem == nullptr) return;
            pItem->ClearValues();
            pItem->SetValue(MISSION_KEY, library::Value::Record(pMission));
            // A mission not set up has no reference (and no row).
            const data::MarchlessMission* row =
                marchless && !pMission->Reference().empty() ? marchless->GetMission(pMission->Reference()) : nullptr;
            if (row != nullptr && row->DisplayPackage) pItem->SetValues(&*row->DisplayPackage);
            // A text here, "Lvl. 7" for level 7, whereas the enemy items hold "Level" as a number;
            // a view bound to the key has to suit the kind of item.
            pItem->SetValue("Level", library::Value("Lvl. " + std::to_string(pMission->level)));
            auto enemies = std::make_shared<library::ValueList>();
            for (SimMercenary mercenary : EnemiesOf(*pMission, gameData.get())) {
              enemies->push_back(library::Value(
                  ModelContextExtensions::ToModelContext(mercenary, gameData.get(), dataCenter.get(), nullptr, false)));
            }
            // Set even when the list is empty, so the key is present for a mission without
            // enemies.
            pItem->SetValue("Enemies", library::Value(std::move(enemies)));
            pItem->gameObject()->SetActive(true);
            if (auto* button = pItem->GetComponent<MissionInfo>()) {
              button->myMarchlessInfo = *pMission;
              button->missionWindow = missionUI;
              if (missionUI != nullptr) {
                auto& buttons = missionUI->missionButtonList;
                // A reused item brings the same button back at the next change. The search by
                // pointer keeps it from being listed twice in the window.
                const bool listed = std::any_of(buttons.begin(), buttons.end(),
                                                [button](const engine::Ref<MissionInfo>& pListed) { return pListed.Get() == button; });
                if (!listed) buttons.emplace_back(button);
              }
            }
          });
      return;
    }
    case MissionItemType::Challenge: {
      if (!mission) return;
      items.MapData<MarchlessSim::SimChallenge>(
          mission->challenges, [&](UIModelContextBase* pItem, const MarchlessSim::SimChallenge& pChallenge, int32_t) {
            if (pItem == nullptr) return;
            std::string description;
            // Two objectives "Win" and "Lose none" give "Win \nLose none \n"; the last break
            // stays.
            for (const std::string& line : pChallenge.GetObjectiveDescriptions()) description += line + " \n";
            pItem->ClearValues();
            pItem->SetValue("Challenge", library::Value::Record(std::make_shared<const MarchlessSim::SimChallenge>(pChallenge)));
            pItem->SetValue("ChallengeDescription", library::Value(description));
            auto rewards = std::make_shared<library::ValueList>();
            for (const data::Obtainable& reward : pChallenge.rewards) {
              rewards->push_back(library::Value::Record(std::make_shared<const data::Obtainable>(reward)));
            }
            // The rewards go in as a list under the key that the ChallengeLoot branch reads, so a
            // loot view that finds this item's context can list them.
            pItem->SetValue(LOOT_ITEM_KEY, library::Value(std::move(rewards)));
            pItem->gameObject()->SetActive(true);
          });
      return;
    }
    case MissionItemType::ChallengeLoot: {
      if (!hasLoot || !loot) return;
      std::vector<data::Obtainable> obtainables;
      for (const auto& record : RecordsOf<data::Obtainable>(loot)) obtainables.push_back(*record);
      // Merging comes before mapping, so two rewards of the same type and sub-type share one item.
      // The items then hold a single obtainable under the key that holds the list in the outer
      // context.
      const std::vector<data::Obtainable> merged = data::ObtainableExtensions::Flatten(obtainables);
      items.MapData<data::Obtainable>(merged, [&](UIModelContextBase* pItem, const data::Obtainable& pObtainable, int32_t) {
        if (pItem == nullptr) return;
        pItem->ClearValues();
        pItem->SetValue(LOOT_ITEM_KEY, library::Value::Record(std::make_shared<const data::Obtainable>(pObtainable)));
        // The obtainable's own package, else the general package named after its type.
        if (gameData) AddEntries(*pItem, ObtainableDisplayPackage::Of(pObtainable, *gameData));
        pItem->gameObject()->SetActive(true);
      });
      return;
    }
    default:
      items.Clear();
      return;
  }
}

}  // namespace vyk::quillon
