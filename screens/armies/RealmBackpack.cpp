/*
 * Turns the realm service's summaries into rows for a bound list and builds the panel that shows
 * them. Starting reads the player's realm, fetches the summaries and then subscribes to the player
 * data; the answer is kept in realmList, and SetRealms makes the rows from it. A change of the
 * player's realm rebuilds the rows from that kept answer without a new request. The shared
 * fetchGeneration counter ties an answer to its fetch. Panel and rows meet through context keys,
 * so a key written in Row has to match the one bound in BuildInto.
 */
#include "screens/armies/RealmBackpack.h"

#include <fmt/format.h>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "binding/views/UIModelImageViews.h"
#include "core/ExceptionText.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "screens/armies/SceneRows.h"

namespace vyk::quillon {

using library::Value;

namespace {
constexpr std::string_view LOG_FILTER = "Realms";
}

// A copy takes the settings and services but none of the running state: it starts with no realms,
// unsubscribed, and with its own fetchGeneration. Sharing the counter would let a fetch or a stop
// of one list discard the other's answer.
RealmBackpack::RealmBackpack(const RealmBackpack& pOther)
    : Cloneable(pOther),
      CurrentRealmKey(pOther.CurrentRealmKey),
      LoadingStateKey(pOther.LoadingStateKey),
      InprogressState(pOther.InprogressState),
      FinishedState(pOther.FinishedState),
      realmManager(pOther.realmManager),
      dataCenter(pOther.dataCenter),
      gameData(pOther.gameData) {}

RealmBackpack* RealmBackpack::BuildInto(engine::GameObject* pParent) {
  using scenerows::Child;
  engine::GameObject* panel = Child(pParent, PANEL_NAME);
  auto* context = panel->AddComponent<SceneModelContext>();
  auto* list = panel->AddComponent<RealmBackpack>();
  list->Context = context;
  list->CurrentBackpackKey = "RealmBackpack";
  list->ListKey = LIST_KEY;
  list->StartPopulatingOnStart = true;
  // The two state names have to equal InprogressState and FinishedState, because FetchRealms
  // writes those strings under LoadingStateKey and the look picks its child by them.
  scenerows::AddStateLook(panel, LOADING_LOOK, list->LoadingStateKey.c_str(), {"Loading", "Default"});
  // The path goes through the row that SetRealms writes to the root under CurrentRealmKey; with
  // another key there, this label has no source.
  scenerows::AddLabel(panel, CURRENT_REALM_LABEL, "CurrentRealm/Id")->TextComponent->SetRaycastTarget(false);
  engine::GameObject* realms = Child(panel, "Rows");
  engine::GameObject* row = Child(realms, ROW);
  // This row is just the pattern handed to ItemTemplate below, so it stays hidden itself.
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  for (const auto& [name, key] : {std::pair{"Id", "Id"}, std::pair{"Age", "SignificantAgeText"}}) {
    scenerows::AddLabel(row, name, key)->TextComponent->SetRaycastTarget(false);
  }
  scenerows::AddLabelWhenSet(row, "Name", "Display/LocNameReference");
  UIModelLabelView* population = scenerows::AddLabel(row, "Population", "Population");
  population->TextComponent->SetRaycastTarget(false);
  auto* populationColour = population->gameObject()->AddComponent<UIModelColorView>();
  populationColour->Key = "PopulationColor";
  populationColour->GraphicTarget = engine::Ref<engine::Graphic>(population->TextComponent.Get());
  scenerows::AddMark(row, "Current", "IsCurrentRealm");
  // A realm open to the player: its transfer control asks the realm service to move the base
  // there (the service checks the transfer items and asks for confirmation).
  engine::GameObject* transferLook = scenerows::AddStateLook(row, TRANSFER_LOOK, "TransferState", {"CannotTransfer", "Transfer"});
  // "Transfer" is a state name, the child looked up here and a value written by Row; all three
  // have to change together.
  engine::GameObject* transfer = Child(transferLook->transform()->Find("Transfer")->gameObject(), TRANSFER_CONTROL);
  engine::Button* transferButton = buttonwiring::AddButton(transfer);
  auto* transferAction = transfer->AddComponent<ExecuteServerMessageFunction>();
  transferAction->FunctionName = TRANSFER_ACTION;
  transferAction->Context = rowContext;
  // The task is read after Execute because that call starts the action, and there may be none.
  // Success needs no step here: a new current realm reaches the list through OnRealmChanged.
  transferButton->onClick.AddPersistentListener(transferAction, [](ExecuteServerMessageFunction& pAction) {
    pAction.Execute();
    if (const auto task = pAction.CachedTask()) {
      task->RecoverInMainThreadWith([](std::exception_ptr pError) {
        Debug::LogWarning(LOG_FILTER, fmt::format("The realm transfer did not go through: {}", library::ExceptionText(pError)));
      });
    }
  });
  auto* rows = realms->AddComponent<UICollectionModelView>();
  rows->Key = LIST_KEY;
  rows->ItemTemplate = rowContext;
  return list;
}

// A service set beforehand is kept, and one that stays null is checked before use. The current
// realm is read before the fetch because Row compares each id with it; without player data it is
// 0.
void RealmBackpack::OnStartPopulating() {
  if (library::GameContainer::IsAvailable()) {
    if (!realmManager) realmManager = library::GameContainer::Resolve<IRealmManager>();
    if (!dataCenter) dataCenter = library::GameContainer::Resolve<library::IDataCenter>();
    if (!gameData) gameData = library::GameContainer::Resolve<IGameData>();
  }
  const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  currentRealm = player ? player->GetPlayerCurrentRealm() : 0;
  FetchRealms();
  // The flag keeps a second start without an end between from registering the callback twice.
  if (dataCenter && !subscribed) {
    dataCenter->RegisterOnDataChanged<MapPlayerSharedData>(
        MapPlayerSharedData::KEY,
        library::DataContainer<MapPlayerSharedData>::Callback::From(this, &RealmBackpack::OnRealmChanged));
    subscribed = true;
  }
}

void RealmBackpack::OnEndPopulating() {
  // An answer still on its way now fails the comparison in FetchRealms: a fetch that took number 3
  // finds 4 and is dropped.
  ++*fetchGeneration;
  // The callback is built from the same object and method as at registration, which is what lets
  // the data centre find the entry to remove.
  if (dataCenter && subscribed) {
    dataCenter->UnregisterOnDataChanged<MapPlayerSharedData>(
        MapPlayerSharedData::KEY,
        library::DataContainer<MapPlayerSharedData>::Callback::From(this, &RealmBackpack::OnRealmChanged));
  }
  subscribed = false;
}

void RealmBackpack::FetchRealms() {
  if (!LoadingStateKey.empty()) SetDataToRoot(LoadingStateKey, Value(InprogressState));
  if (!realmManager) return;
  const uint64_t generation = ++*fetchGeneration;
  auto fetched = realmManager->RequestRealms(true);
  engine::Ref<RealmBackpack> self(this);
  // The callback holds the counter itself and a Ref to the list, not a bare this, so it can run
  // after the list is destroyed: Get then gives null and nothing is touched.
  fetched->ThenRunInMainThread([self, generation, counter = fetchGeneration](const std::vector<RealmSummary>& pRealms) {
    RealmBackpack* backpack = self.Get();
    // A list that stopped, or a newer fetch, takes no older answer.
    if (backpack == nullptr || !backpack->IsListening() || *counter != generation) return;
    backpack->realmList = pRealms;
    backpack->SetRealms();
    if (!backpack->LoadingStateKey.empty()) backpack->SetDataToRoot(backpack->LoadingStateKey, Value(backpack->FinishedState));
  });
  fetched->RecoverInMainThreadWith([](std::exception_ptr pError) {
    Debug::LogWarning(LOG_FILTER, fmt::format("The realm list could not be fetched: {}", library::ExceptionText(pError)));
  });
}

// Missing data keeps the last known realm. Before the first answer realmList is empty, so this
// publishes an empty list.
void RealmBackpack::OnRealmChanged(const std::shared_ptr<MapPlayerSharedData>& pData) {
  currentRealm = pData ? pData->GetPlayerCurrentRealm() : currentRealm;
  SetRealms();
}

library::ValueDictionaryPtr RealmBackpack::Row(const RealmSummary& pRealm) const {
  auto row = std::make_shared<library::ValueDictionary>();
  // The service's age is divided down to whole seconds, dropping the rest: 90500 becomes 90.
  const int64_t seconds = pRealm.Age / 1000;
  const bool current = pRealm.Id == currentRealm;
  row->insert_or_assign("Id", Value(pRealm.Id));
  row->insert_or_assign("Policy", Value(pRealm.Policy));
  row->insert_or_assign("Age", Value(seconds));
  row->insert_or_assign("AgeTime", Value::Record(std::make_shared<const library::ElapsedTime>(
                                       AGE_TIME_TOTAL, AGE_TIME_TOTAL - static_cast<float>(seconds))));
  row->insert_or_assign("SignificantAgeText", Value(GameText::GetTimeAgoStringOf(static_cast<int32_t>(seconds))));
  row->insert_or_assign("Population", Value(pRealm.Population));
  row->insert_or_assign("IsCurrentRealm", Value(current));
  // Policy 0 is the open one. With current realm 12, realm 12 gives "CannotTransfer" even at
  // policy 0, realm 13 at policy 0 gives "Transfer", and realm 13 at policy 2 gives
  // "CannotTransfer".
  row->insert_or_assign("TransferState", Value(std::string(pRealm.Policy != 0 || current ? "CannotTransfer" : "Transfer")));
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (packages) {
    const data::DisplayPackageData& package = packages->GetFromRealmId(pRealm.Id);
    row->insert_or_assign("Display", package.ContentsView());
    // The colour is looked up by the policy number, so policy 2 reads "Policy2_Color" from the
    // realm's package.
    row->insert_or_assign("PopulationColor", Value(package.Get("Policy" + std::to_string(pRealm.Policy) + "_Color")));
  } else {
    // Without display packages both keys are still written, empty, so a reused row can't keep the
    // name or colour of another realm.
    row->insert_or_assign("Display", Value(std::make_shared<library::ValueDictionary>()));
    row->insert_or_assign("PopulationColor", Value(std::string()));
  }
  return row;
}

void RealmBackpack::SetRealms() {
  contextList.clear();
  for (const RealmSummary& realm : realmList) {
    auto row = Row(realm);
    // The root gets the same dictionary as the list, and this has to come before the move below,
    // which empties row. If no realm matches, the root key is left as it was.
    if (!CurrentRealmKey.empty() && realm.Id == currentRealm) SetDataToRoot(CurrentRealmKey, Value(row));
    contextList.push_back(std::move(row));
  }
  SetData(contextList);
}

}  // namespace vyk::quillon
