/*
 * Keeps the visible feed as two lists of rows under one root: feedOrderList holds the event rows,
 * newest first, and timeDividerList the time dividers among them. Sibling order runs the other
 * way, with the newest row as the last sibling. Events enter at the head or the tail, and
 * CheckAndBuildTimeDividers then recomputes the dividers from the rows' ages. When it makes or
 * re-dates a divider it sets isTimeDividerOrderDirty; ReorderAll puts the siblings in order and
 * clears the flag.
 */
#include "social/feed/entries/FeedEventItemCollection.h"

#include <algorithm>
#include <limits>

#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "data/text/TimeUtil.h"
#include "platform/engine/GameObject.h"
#include "social/feed/FeedEventCategory.h"
#include "social/feed/entries/FeedEventTemplates.h"

namespace vyk::quillon::feed {
namespace {

int64_t SecondsBetween(FeedTime pFrom, std::chrono::system_clock::time_point pTo) {
  const auto to = std::chrono::time_point_cast<std::chrono::milliseconds>(pTo);
  return std::chrono::duration_cast<std::chrono::seconds>(to - pFrom).count();
}

int32_t Clamp32(int64_t pValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(pValue, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t NextDivision(int64_t pSeconds) {
  return TimeUtil::GetNextTimeDivision(Clamp32(pSeconds), TimeUtil::TimeUnit::MINUTES);
}

}  // namespace

// --- divider row -------------------------------------------------------------------------

void FeedTimeDividerItem::SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) {
  if (!pFeedEventData) return;
  FeedEventItem<>::SetData(pFeedEventData);
  Timestamp = pFeedEventData->Timestamp;
  UpdateTime();
}

void FeedTimeDividerItem::UpdateTime() {
  engine::Text* label = Label.Get();
  if (label == nullptr) return;
  const auto now = Clock ? Clock() : std::chrono::system_clock::now();
  label->SetText(GameText::GetTimeAgoStringOf(Clamp32(SecondsBetween(Timestamp, now))));
}

// --- collection --------------------------------------------------------------------------

FeedEventItemCollection::FeedEventItemCollection(engine::Transform* pRoot,
                                                 std::shared_ptr<IFeedEventTemplateCreator> pFeedEventTemplateCreator,
                                                 ServerClock pServerClock, std::shared_ptr<IGameData> pGameData)
    : root(pRoot), feedEventTemplateCreator(std::move(pFeedEventTemplateCreator)), serverClock(std::move(pServerClock)),
      gameData(std::move(pGameData)) {}

bool FeedEventItemCollection::IsShown(int64_t pId) const {
  return std::any_of(feedOrderList.begin(), feedOrderList.end(), [&](const engine::Ref<FeedEventItem<>>& pRow) {
    const FeedEventItem<>* row = pRow.Get();
    return row != nullptr && row->FeedEventData && row->FeedEventData->Id == pId;
  });
}

int64_t FeedEventItemCollection::AgeInSeconds(const FeedEvent& pEvent) const {
  return SecondsBetween(pEvent.Timestamp, serverClock ? serverClock() : std::chrono::system_clock::now());
}

FeedEventItem<>* FeedEventItemCollection::GetItem(FeedEventCategory pCategory, bool pIsAddingToEnd) {
  if (!feedEventTemplateCreator) return nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const data::DisplayPackageData* package =
      packages ? &packages->GetFromName(FeedEventCategoryName(pCategory)) : nullptr;
  FeedEventItem<>* row = feedEventTemplateCreator->CreateItem(package, root);
  if (row == nullptr) return nullptr;
  // The row enters the list before it holds an event. The caller must still give it data and set
  // its place among the siblings.
  if (pIsAddingToEnd) {
    feedOrderList.emplace_back(row);
  } else {
    feedOrderList.insert(feedOrderList.begin(), engine::Ref<FeedEventItem<>>(row));
  }
  return row;
}

void FeedEventItemCollection::SetDataToHead(const std::shared_ptr<FeedEvent>& pData, bool pCheckTimeDividers) {
  // An event already shown is dropped, not refreshed, so batches that overlap do not produce
  // double rows.
  if (!pData || IsShown(pData->Id)) return;
  FeedEventItem<>* row = GetItem(pData->Category, false);
  if (row == nullptr) return;
  row->SetData(pData);
  // The front of the list is the last sibling, so a new head row goes to the end of root's
  // children.
  row->transform()->SetAsLastSibling();
  if (pCheckTimeDividers) CheckAndBuildTimeDividers();
}

void FeedEventItemCollection::SetDataToHead(const std::vector<std::shared_ptr<FeedEvent>>& pDataList) {
  // The batch is expected oldest first: for ids 1, 2, 3 the rows end up as 3, 2, 1. Dividers are
  // rebuilt once at the end, not per event.
  for (const auto& event : pDataList) SetDataToHead(event, false);
  CheckAndBuildTimeDividers();
}

void FeedEventItemCollection::SetDataToTail(const std::shared_ptr<FeedEvent>& pData, bool pCheckTimeDividers) {
  if (!pData || IsShown(pData->Id)) return;
  FeedEventItem<>* row = GetItem(pData->Category, true);
  if (row == nullptr) return;
  row->SetData(pData);
  row->transform()->SetAsFirstSibling();
  if (pCheckTimeDividers) CheckAndBuildTimeDividers();
}

void FeedEventItemCollection::SetDataToTail(const std::vector<std::shared_ptr<FeedEvent>>& pDataList) {
  // Read backwards, because this batch too runs oldest first: 1, 2, 3 is appended as 3, 2, 1,
  // which keeps older events nearer the tail.
  for (auto it = pDataList.rbegin(); it != pDataList.rend(); ++it) SetDataToTail(*it, false);
  CheckAndBuildTimeDividers();
}

void FeedEventItemCollection::CheckAndBuildTimeDividers() {
  // Phase 1: the divider events, newest first.
  std::vector<std::shared_ptr<FeedEvent>> dividers;
  // boundary is the age at which the next divider falls due. Say the divisions were 60, 120 and
  // 180 seconds and the rows 10, 70 and 130 seconds old: the second row passes 60 and closes the
  // first group, the third passes 120 and closes the second, and the last row closes its own. The
  // three dividers carry the times of rows one, two and three.
  int64_t boundary = NextDivision(0);
  int64_t previousAge = 0;
  for (size_t i = 0; i < feedOrderList.size(); ++i) {
    const FeedEventItem<>* row = feedOrderList[i].Get();
    if (row == nullptr || !row->FeedEventData) continue;
    const int64_t age = AgeInSeconds(*row->FeedEventData);
    // A division beyond the 32-bit range ends the steps (no older division exists).
    while (previousAge > boundary && boundary < std::numeric_limits<int32_t>::max()) {
      // Skips divisions the previous row has already passed. With rows 10, 5000 and 5010 seconds
      // old, the third is measured against the first division at or past 5000, so the two late
      // rows are split just when a division lies between them.
      const int64_t next = NextDivision(boundary);
      // Without this exit the loop would spin forever once NextDivision stops growing.
      if (next <= boundary) break;
      boundary = next;
    }
    previousAge = age;
    if (i >= 1 && age >= boundary) {
      const FeedEventItem<>* newer = feedOrderList[i - 1].Get();
      if (newer != nullptr && newer->FeedEventData) {
        // A divider takes the time of the oldest row of its group, the one just before the row
        // that crossed the boundary. ReorderAll later finds that row by this time.
        dividers.push_back(std::make_shared<TimeDividerEventDataClass>(newer->FeedEventData->Timestamp));
      }
      const int64_t next = NextDivision(boundary);
      if (next > boundary) boundary = next;
    }
    if (i + 1 == feedOrderList.size()) {
      dividers.push_back(std::make_shared<TimeDividerEventDataClass>(row->FeedEventData->Timestamp));
    }
  }

  // Phase 2: reuse, make or drop the divider rows.
  const size_t count = std::max(dividers.size(), timeDividerList.size());
  // Events and rows are paired by index. With 3 events and 5 rows the first three are reused and
  // the last two destroyed; with 5 events and 3 rows, two more rows are made.
  for (size_t j = 0; j < count; ++j) {
    const bool haveEvent = j < dividers.size();
    FeedTimeDividerItem* existing = j < timeDividerList.size() ? timeDividerList[j].Get() : nullptr;
    if (haveEvent && existing != nullptr) {
      // A divider whose time is unchanged is left alone, so a rebuild that alters nothing does not
      // ask for a reorder.
      if (existing->Timestamp != dividers[j]->Timestamp) {
        existing->SetData(dividers[j]);
        isTimeDividerOrderDirty = true;
      }
    } else if (haveEvent) {
      const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
      const data::DisplayPackageData* package = packages ? &packages->GetFromName(TIME_DIVIDER_PACKAGE) : nullptr;
      FeedEventItem<>* made = feedEventTemplateCreator ? feedEventTemplateCreator->CreateItem(package, root) : nullptr;
      if (auto* divider = dynamic_cast<FeedTimeDividerItem*>(made)) {
        // The clock goes in first, because SetData writes the label at once and would otherwise
        // use the system clock.
        divider->Clock = serverClock;
        divider->SetData(dividers[j]);
        if (j < timeDividerList.size()) {
          timeDividerList[j] = divider;
        } else {
          timeDividerList.emplace_back(divider);
        }
        isTimeDividerOrderDirty = true;
      } else if (made != nullptr) {
        engine::Destroy(made->gameObject());
      }
    } else if (existing != nullptr) {
      engine::Destroy(existing->gameObject());
      timeDividerList[j] = nullptr;
    }
  }
  // Empty slots are removed after the loop, since removing them inside it would shift the index
  // pairing.
  std::erase_if(timeDividerList, [](const engine::Ref<FeedTimeDividerItem>& pRow) { return pRow.Get() == nullptr; });
}

void FeedEventItemCollection::ReorderAll() {
  size_t d = 0;
  for (const auto& entry : feedOrderList) {
    FeedEventItem<>* row = entry.Get();
    if (row == nullptr) continue;
    // Going from newest to oldest, each row moves to the front, so the oldest ends up near the
    // start. A matching divider follows and lands just before its row: rows A, B, C with dividers
    // for B and C give C's divider, C, B's divider, B, A.
    row->transform()->SetAsFirstSibling();
    if (d < timeDividerList.size()) {
      FeedTimeDividerItem* divider = timeDividerList[d].Get();
      if (divider != nullptr && row->FeedEventData && divider->Timestamp == row->FeedEventData->Timestamp) {
        divider->transform()->SetAsFirstSibling();
        ++d;
      }
    }
  }
  isTimeDividerOrderDirty = false;
}

void FeedEventItemCollection::UpdateTime() {
  for (const auto& entry : timeDividerList) {
    if (FeedTimeDividerItem* divider = entry.Get()) divider->UpdateTime();
  }
  // Ages grow between calls, so a row may have crossed a division since the last build even if no
  // event was added.
  CheckAndBuildTimeDividers();
}

int64_t FeedEventItemCollection::GetOldestID() const {
  // An empty list returns this maximum, so callers have to expect it as the sign of no rows.
  int64_t oldest = std::numeric_limits<int64_t>::max();
  for (const auto& entry : feedOrderList) {
    if (const FeedEventItem<>* row = entry.Get()) oldest = std::min(oldest, row->GetID());
  }
  return oldest;
}

int64_t FeedEventItemCollection::GetOldestID(const FeedGroup& pGroup) const {
  int64_t oldest = std::numeric_limits<int64_t>::max();
  for (const auto& entry : feedOrderList) {
    const FeedEventItem<>* row = entry.Get();
    if (row != nullptr && row->FeedEventData && row->FeedEventData->Group == pGroup) oldest = std::min(oldest, row->GetID());
  }
  return oldest;
}

void FeedEventItemCollection::TrimTo(int32_t pCount) {
  // Walks a copy, because RemoveItem erases from feedOrderList. With 5 rows and a count of 3,
  // indices 3 and 4 at the tail go; a count of 0 or less removes every row.
  const auto copy = feedOrderList;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (static_cast<int64_t>(i) < pCount) continue;
    RemoveItem(copy[i].Get());
    // The list was cut at its old end, so it no longer counts as reaching the end of the feed.
    isEndOfList = false;
  }
  CheckAndBuildTimeDividers();
}

void FeedEventItemCollection::RemoveItem(FeedEventItem<>* pItem) {
  if (pItem == nullptr) return;
  // Dividers are not rebuilt here; TrimTo does that once after its removals.
  std::erase_if(feedOrderList, [&](const engine::Ref<FeedEventItem<>>& pRow) { return pRow.Get() == pItem; });
  engine::Destroy(pItem->gameObject());
}

}  // namespace vyk::quillon::feed
