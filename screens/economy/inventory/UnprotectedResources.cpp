/*
 * Keeps four resource cells filled with the amount that exceeds the player's protection.
 * EnableResources and the component's enable and disable hooks together decide whether the Refresh
 * coroutine runs: it needs both the base switch and an active component. WriteDisplays sets the
 * cells' display data at switch-on, while RefreshOnce recomputes the amounts on each pass. Both
 * walk the same resource table and find the cell through ContextOf and the id through ResourceId.
 */
#include "screens/economy/inventory/UnprotectedResources.h"

#include "app/runtime/GameContainer.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "screens/economy/inventory/PlayerResourceUI.h"

namespace vyk::quillon {

namespace {
constexpr int32_t RESOURCE_TYPE = 1;
constexpr const char* LOG_FILTER = "Resources";
}  // namespace

// Without a container both services stay null; the methods that use them check for that and write
// nothing.
void UnprotectedResources::Awake() {
  if (di::Container* container = library::GameContainer::Container()) {
    dataCenter = container->TryResolve<library::IDataCenter>();
    gameData = container->TryResolve<IGameData>();
  }
}

void UnprotectedResources::EnableResources(bool pEnable) {
  if (pEnable && !isPlayerBaseEnabled) {
    isPlayerBaseEnabled = true;
    WriteDisplays();
    // On an inactive component no coroutine is started here; OnEnable starts it later because the
    // flag is already set.
    if (isActiveAndEnabled()) StartCoroutine(Refresh());
    return;
  }
  if (!pEnable && isPlayerBaseEnabled) StopAllCoroutines();
  isPlayerBaseEnabled = pEnable;
}

void UnprotectedResources::OnEnable() {
  if (isPlayerBaseEnabled) StartCoroutine(Refresh());
}

void UnprotectedResources::OnDisable() { StopAllCoroutines(); }

UIModelContextBase* UnprotectedResources::ContextOf(const std::string& pResource) const {
  if (pResource == "Oil") return oilModelContextBase.Get();
  if (pResource == "Metal") return metalModelContextBase.Get();
  if (pResource == "Food") return foodModelContextBase.Get();
  if (pResource == "Energy") return energyModelContextBase.Get();
  return nullptr;
}

int32_t UnprotectedResources::ResourceId(const std::string& pResource) const {
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  // -1 stands for no id; the callers skip ids below zero.
  return types ? types->GetResourceIdFromTypeName(pResource) : -1;
}

void UnprotectedResources::WriteDisplays() {
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages) return;
  for (const auto& [resource, variable] : protectedPlayerVariableByResource) {
    UIModelContextBase* context = ContextOf(resource);
    const int32_t id = ResourceId(resource);
    if (context == nullptr || id < 0) continue;
    context->SetValue(DISPLAY_KEY, library::Value(UIModelContextBase::ToDisplayableType(packages->GetFromObtainable(RESOURCE_TYPE, id))));
  }
}

void UnprotectedResources::RefreshOnce() {
  if (!dataCenter || !gameData) return;
  const auto inventory = dataCenter->FindContainer(InventorySharedData::KEY)
                             ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)
                             : nullptr;
  for (const auto& [resource, variable] : protectedPlayerVariableByResource) {
    UIModelContextBase* context = ContextOf(resource);
    const int32_t id = ResourceId(resource);
    if (context == nullptr || id < 0) continue;
    const int64_t owned = inventory ? inventory->GetObtainableQuantity(RESOURCE_TYPE, id) : 0;
    // Stays 0 when the variable cannot be evaluated, so the whole owned amount is shown: 500 owned
    // gives 500. With 200 protected it would be 300. The catch is inside the loop, so one failing
    // variable does not keep the other resources from being refreshed.
    int64_t protectedAmount = 0;
    try {
      protectedAmount = PlayerVariableUtil::GetValue(variable, *gameData, *dataCenter);
    } catch (const std::exception& pError) {
      Debug::LogWarning(LOG_FILTER, std::string("No protected amount: ") + pError.what());
    }
    context->SetValue(AMOUNT_KEY, library::Value(GameText::GetAmountStringOf(PlayerResourceUI::UnprotectedAmount(owned, protectedAmount))));
  }
}

engine::Routine UnprotectedResources::Refresh() {
  // Writes first and waits afterwards, so the amounts appear without a delay. The loop has no exit
  // of its own; StopAllCoroutines ends it.
  while (true) {
    RefreshOnce();
    co_await engine::WaitForSeconds{REFRESH_SECONDS};
  }
}

}  // namespace vyk::quillon
