/*
 * Builds the column in two passes. The first turns the gift trees of each level into TempData
 * rows, and the second compares each level with the one before and adds one entry per level. The
 * raw rows are kept in between because the comparison needs their names and cooldowns, which the
 * finished contexts do not hold separately.
 */
#include "screens/economy/gifts/InfoGiftColumn.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

using library::Value;

library::ValueDictionaryPtr InfoGiftColumn::TempData::GetAsContext(const std::string& pColumnRef) const {
  auto context = std::make_shared<library::ValueDictionary>();
  context->insert_or_assign("ColumnRef", Value(pColumnRef));
  context->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(DisplayPackage)));
  context->insert_or_assign("Cooldown", Value(CooldownString));
  return context;
}

std::shared_ptr<InfoTableColumn> InfoGiftColumn::CalculateSingleColumn(int32_t /*pLevel*/, const data::BuildingData& pData) {
  // Looked up on the first calculation and then kept; without game data the texts are still made
  // and the display packages stay at their defaults.
  if (!gameData) {
    if (di::Container* container = library::GameContainer::Container()) gameData = container->TryResolve<IGameData>();
  }
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  std::vector<std::vector<TempData>> levels;
  bool anyGift = false;
  for (const data::BuildingLevelData& level : pData.GetLevelDataList()) {
    std::vector<TempData> gifts;
    for (const std::string& tree : level.GetGiftTrees()) {
      TempData gift;
      gift.Name = tree;
      gift.CoolDown = static_cast<int32_t>(level.GetCooldownInSecondsByGiftTree(tree));
      std::string text = GameText::Get("GiftCooldownAvailability");
      const std::string time = GameText::GetTimeAmountStringFrom(gift.CoolDown);
      // 10 is the length of "{Cooldown}". The search goes on behind the inserted time, so the
      // inserted text is not searched again and the loop ends.
      for (size_t at = text.find("{Cooldown}"); at != std::string::npos; at = text.find("{Cooldown}", at + time.size())) {
        text.replace(at, 10, time);
      }
      gift.CooldownString = text;
      if (packages) gift.DisplayPackage = packages->GetFromName(tree);
      gifts.push_back(std::move(gift));
    }
    anyGift = anyGift || !gifts.empty();
    levels.push_back(std::move(gifts));
  }
  auto column = std::make_shared<InfoTableColumn>();
  if (!anyGift) return column;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::vector<TempData>& gifts = levels[i];
    // Example: level 1 has tree A at 3600 seconds and is flagged, level 2 with the same A is not,
    // level 3 with A at 1800 is flagged again.
    bool changes = false;
    if (i == 0) {
      changes = !gifts.empty();
    } else {
      const std::vector<TempData>& before = levels[i - 1];
      changes = gifts.size() != before.size();
      for (size_t j = 0; !changes && j < gifts.size(); ++j) {
        const auto same = std::find_if(before.begin(), before.end(), [&](const TempData& pOld) { return pOld.Name == gifts[j].Name; });
        changes = same == before.end() || same->CoolDown != gifts[j].CoolDown;
      }
    }
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("ColumnRef", Value(columnRef));
    // A level without gifts still gets its entry, only without "GiftList", so the entries stay in
    // step with the levels.
    if (!gifts.empty()) {
      auto list = std::make_shared<library::ValueList>();
      for (const TempData& gift : gifts) list->push_back(Value(gift.GetAsContext(columnRef)));
      entry->insert_or_assign("GiftList", Value(list));
    }
    column->AddEntry(entry, changes);
  }
  return column;
}

}  // namespace vyk::quillon
