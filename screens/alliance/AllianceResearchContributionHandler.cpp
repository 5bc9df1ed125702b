/*
 * Turns a press on a cost item into one more proposed contribution, counted in a
 * ContributionTracker that the panel owns. Enabling the component fetches the services and the
 * alliance record, then the research whose id is cached or found through the context. A press goes
 * through Contribute, which weighs the item's values against the tracker's count, records the
 * proposal and writes the new numbers to the item; UpdateResearchContributions then redoes the
 * panel's totals. The id has to be in place before OnEnable, since the research is looked up
 * there.
 */
#include "screens/alliance/AllianceResearchContributionHandler.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/Value.h"
#include "logic/actions/ITransactionTester.h"
#include "platform/di/Container.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

AllianceResearchContributionHandler::AllianceResearchContributionHandler(const AllianceResearchContributionHandler& pOther)
    : Cloneable(pOther), Context(pOther.Context), ContributionsCollection(pOther.ContributionsCollection) {
  // The two references are first copied as they stand and then remapped. Services, tracker and
  // cached id are left out of the initialiser list, so they start null or 0 and the copy counts
  // its own proposals.
  RemapOnCopy(this, [](AllianceResearchContributionHandler& pCopy, const engine::CloneRemap& pMap) {
    pCopy.Context = CopyOf(pCopy.Context, pMap);
    pCopy.ContributionsCollection = CopyOf(pCopy.ContributionsCollection, pMap);
  });
}

using library::Value;

namespace {
// The search result is ignored on purpose: value starts as T's zero, so a missing key reads as 0.
template <class T>
T ReadOr(UIModelContextBase& pItem, const char* pKey) {
  T value{};
  pItem.SearchWithKey(pKey, value, false);
  return value;
}

// A zero whole is caught before the division. 30 of 120 gives 0.25, and 150 of 120 is held at 1.
float Fill(double pPart, double pWhole) {
  if (pWhole == 0.0) return 0.0F;
  return static_cast<float>(std::clamp(pPart / pWhole, 0.0, 1.0));
}
}  // namespace

void AllianceResearchContributionHandler::OnEnable() {
  di::Container* container = library::GameContainer::Container();
  if (container != nullptr) {
    gameData = container->TryResolve<IGameData>();
    dataCenter = container->TryResolve<library::IDataCenter>();
    transactionTester = container->TryResolve<ITransactionTester>();
  }
  allianceData = dataCenter && dataCenter->FindContainer(AllianceSharedData::KEY)
                     ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)
                     : nullptr;
  GetCurrentResearch();
  // A tracker that outlived an earlier enable still has the services of that time, so it is given
  // the ones just resolved.
  GetContributionTracker().Init(gameData, dataCenter);
}

int32_t AllianceResearchContributionHandler::researchID() {
  // 0 means "not found yet": a failed search is tried again on the next call, and SetResearchID(0)
  // forces a new search.
  if (cachedResearchId != 0) return cachedResearchId;
  int32_t id = 0;
  if (UIModelContextBase* context = Context.Get()) context->SearchWithKey("ID", id, true);
  cachedResearchId = id;
  return id;
}

bool AllianceResearchContributionHandler::GetCurrentResearch() {
  selectedResearch = allianceData ? allianceData->GetAllianceResearch(researchID()) : nullptr;
  if (!selectedResearch) return false;
  GetContributionTracker().SetCurrent(selectedResearch->Id, selectedResearch->Level);
  return true;
}

// Creates the tracker on first use and points it at the panel's research, so callers get a usable
// one even before GetCurrentResearch has succeeded.
ContributionTracker& AllianceResearchContributionHandler::GetContributionTracker() {
  if (!tracker) {
    tracker = std::make_unique<ContributionTracker>();
    tracker->Init(gameData, dataCenter);
    if (allianceData) {
      if (auto research = allianceData->GetAllianceResearch(researchID())) {
        selectedResearch = research;
        tracker->SetCurrent(research->Id, research->Level);
      }
    }
  }
  return *tracker;
}

void AllianceResearchContributionHandler::Contribute(UIModelContextBase* pCostItem) {
  if (pCostItem == nullptr) return;
  if (!selectedResearch && !GetCurrentResearch()) return;
  // 2. The item's place in the collection is its cost index.
  UIArray* collection = ContributionsCollection.Get();
  if (collection == nullptr) return;
  const auto items = collection->GetItems();
  const auto at = std::find(items.begin(), items.end(), pCostItem->gameObject());
  if (at == items.end()) return;
  const auto index = static_cast<int32_t>(at - items.begin());
  // 3.-6.
  const auto amount = ReadOr<int64_t>(*pCostItem, "ContributionAmount");
  const auto basePoints = ReadOr<int64_t>(*pCostItem, "BasePoints");
  const auto maxPoints = ReadOr<float>(*pCostItem, "MaxPoints");
  const auto perContribution = ReadOr<float>(*pCostItem, "PointsPerContribution");
  auto& contributions = GetContributionTracker();
  const int64_t proposed = contributions.GetAdditionalPointsForCostIndex(researchID(), index);
  const float fill = Fill(static_cast<double>(basePoints) + static_cast<double>(proposed), maxPoints);
  // The count includes the proposal being made. With two already proposed and an amount of 500, n
  // is 3 and the price tested below is 1500, not 500.
  const int32_t n = contributions.GetContributionsForIndex(index) + 1;
  library::ValueDictionaryPtr display;
  std::shared_ptr<data::Obtainable> kind;
  if (pCostItem->SearchWithKey("Obtainable", display, false) && display) {
    if (const Value* context = display->TryGet(UIModelContextBase::CONTEXT_ID)) kind = context->AsRecord<data::Obtainable>();
  }
  const data::Obtainable total{kind ? kind->Type : 0, kind ? kind->SubType : 0, amount * n};
  // 7.-8.
  if (fill >= 1.0F) {
    pCostItem->SetValue("PointsIncrement", Value(1.0F));
    return;
  }
  const bool affordable = transactionTester && transactionTester->TestTransaction({total}, false);
  pCostItem->SetValue("CanAfford", Value(affordable));
  if (!affordable) return;
  // 9.-11.
  contributions.Contribute(index);
  // The tracker was changed only after the fill and price checks, so a refused press leaves its
  // count alone. Three contributions of 40 points against a maximum of 100 show 100, not 120.
  pCostItem->SetValue("ProposedPoints", Value(std::min(static_cast<float>(n) * perContribution, maxPoints)));
  pCostItem->SetValue("ProposedContribution", Value(amount * n));
  pCostItem->SetValue("PointsIncrement", Value(fill));
  UpdateResearchContributions();
}

void AllianceResearchContributionHandler::UpdateResearchContributions() {
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  float required = 0.0F;
  // Without a requirement neither panel value is written. With one of 800, 300 server points and
  // 100 proposed give 0.5.
  if (!context->SearchWithKey("TotalPointsRequiredToLevelUp", required, false)) return;
  context->SetValue("CurrentContributions", Value::Box(*GetContributionTracker().GetContributionsMap()));
  const double server = selectedResearch ? static_cast<double>(selectedResearch->GetTotalPoints()) : 0.0;
  const double proposed =
      static_cast<double>(GetContributionTracker().GetTotalAdditionalPointsForCost(selectedResearch ? selectedResearch->Id : -1));
  context->SetValue("PointsIncrement", Value(Fill(server + proposed, required)));
}

}  // namespace vyk::quillon
