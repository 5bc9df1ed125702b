#pragma once
// QuestGameData: the quest book of the four quest families (empire quests and the alliance, VIP
// and daily timed quests), read from the quest table's JSON view ("QuestsData.json", written by
// the data import tool; members matched as the default JSON reader does, regardless of case).
//
// Guarantees:
//   - Create returns the whole book or throws GameDataLoadError naming the fault: text that is no
//     JSON, a member of the wrong kind, a quest type or rarity outside its enumeration, a
//     resource key that is no decimal number, or a quest id used twice (in one family or across
//     families). Nothing is returned half-read.
//   - A quest read with an empty or absent required reference has none (absent, not "").
//   - Every quest's icon is "NoImage".
//   - GetQuestData answers null on a miss; GetQuestData<T> also when the quest is of another kind.
//
// Read-only after Create; any thread.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "records/Obtainable.h"
#include "records/QuestData.h"

namespace vyk::quillon {

class QuestGameData {
 public:
  QuestGameData(std::vector<data::EmpireQuestData> pEmpireQuests, std::vector<data::TimerQuestData> pAllianceQuests,
                std::vector<data::TimerQuestData> pVIPQuests, std::vector<data::TimerQuestData> pDailyQuests);
  static std::shared_ptr<const QuestGameData> Create(std::string_view pJsonData);

  const std::vector<data::EmpireQuestData>& EmpireQuests() const { return empireQuests; }
  const std::vector<data::TimerQuestData>& AllianceQuests() const { return allianceQuests; }
  const std::vector<data::TimerQuestData>& VIPQuests() const { return vipQuests; }
  const std::vector<data::TimerQuestData>& DailyQuests() const { return dailyQuests; }

  const data::QuestData* GetQuestData(int32_t pID) const;
  template <class T>
  const T* GetQuestData(int32_t pID) const {
    auto found = questDictionary.find(pID);
    if (found == questDictionary.end()) return nullptr;
    if constexpr (std::is_same_v<T, data::EmpireQuestData>) {
      return found->second.empire;
    } else {
      static_assert(std::is_same_v<T, data::TimerQuestData>, "a quest is an empire or a timed quest");
      return found->second.timed;
    }
  }

  // The rewards of a resource list, one entry per resource type; a type listed twice throws
  // GameDataLoadError.
  static data::Map<int32_t, int64_t> ResourceRewardsOf(const std::vector<data::ResourceAmount>& pRewards);

 private:
  struct Entry {
    const data::QuestData* quest = nullptr;
    const data::EmpireQuestData* empire = nullptr;
    const data::TimerQuestData* timed = nullptr;
  };
  void Add(const data::QuestData& pQuest, const data::EmpireQuestData* pEmpire, const data::TimerQuestData* pTimed);

  std::vector<data::EmpireQuestData> empireQuests;
  std::vector<data::TimerQuestData> allianceQuests;
  std::vector<data::TimerQuestData> vipQuests;
  std::vector<data::TimerQuestData> dailyQuests;
  std::unordered_map<int32_t, Entry> questDictionary;
};

}  // namespace vyk::quillon
