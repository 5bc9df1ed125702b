/*
 * Shows one resource's amount and its two protection sliders in a model context. Awake resolves
 * the services, finds the resource id, subscribes to the inventory and does the first full write.
 * After that, inventory changes only replace the stored volatile obtainable, while Update polls
 * its amount at intervals and calls Write when it differs from the amount last shown. The slider
 * and protection arithmetic is in static functions that use no instance state.
 */
#include "screens/economy/inventory/PlayerResourceUI.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

using library::Value;

namespace {
constexpr int32_t RESOURCE_TYPE = 1;
// The position is the resource type, so the order must stay as it is and the range check in
// GetProtectedAmount must match the length.
constexpr const char* PROTECTED_VARIABLES[] = {"ProtectedFood", "ProtectedEnergy", "ProtectedMetal", "ProtectedOil"};
}  // namespace

PlayerResourceUI::PlayerResourceUI(const PlayerResourceUI& pOther)
    : Cloneable(pOther),
      ResourceLabel(pOther.ResourceLabel),
      modelContextBase(pOther.modelContextBase),
      ResourceTypeReference(pOther.ResourceTypeReference),
      ResourceTweenTarget(pOther.ResourceTweenTarget),
      OverProtectedOverflowMul(pOther.OverProtectedOverflowMul) {
  // The references still point at the template's parts until the remap runs. The life token covers
  // a copy destroyed before then, whose captured pointer would dangle.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ResourceLabel = pMap.CopyOfAs(ResourceLabel.Get());
    modelContextBase = pMap.CopyOfAs(modelContextBase.Get());
    ResourceTweenTarget = pMap.CopyOfAs(ResourceTweenTarget.Get());
  });
}

PlayerResourceUI::~PlayerResourceUI() { Unsubscribe(); }

library::ITime& PlayerResourceUI::Clock() const { return timeControl != nullptr ? *timeControl : library::Time::Default(); }

int64_t PlayerResourceUI::GetProtectedAmount(int32_t pResourceType, const IGameData& pGameData,
                                             library::IDataCenter& pDataCenter) {
  if (pResourceType < 0 || pResourceType > 3) return 0;
  try {
    return PlayerVariableUtil::GetValue(PROTECTED_VARIABLES[pResourceType], pGameData, pDataCenter);
  } catch (const std::exception& pError) {
    // A variable that cannot be evaluated is logged and counts as no protection, so the entry
    // still displays.
    Debug::LogWarning("Resources", std::string("No protected amount: ") + pError.what());
    return 0;
  }
}

std::string PlayerResourceUI::GetProtectedAmountString(int32_t pResourceType, const IGameData& pGameData,
                                                       library::IDataCenter& pDataCenter) {
  if (pResourceType > 3) return std::string();
  return GameText::GetAmountStringOf(GetProtectedAmount(pResourceType, pGameData, pDataCenter));
}

PlayerResourceUI::Sliders PlayerResourceUI::SliderValues(int64_t pAmount, int64_t pProtected, float pOverflowMultiplier,
                                                         float pOverflowDefault) {
  Sliders sliders{0.0F, pOverflowDefault};
  // Leaves before the divisions below, which would otherwise divide by zero.
  if (pProtected == 0) return sliders;
  sliders.protectedValue = std::clamp(static_cast<float>(pAmount) / static_cast<float>(pProtected), 0.0F, 1.0F);
  if (pAmount > pProtected && pOverflowMultiplier != 0.0F) {
    // With 1000 protected and a multiplier of 0.2, owning 1100 gives 100 / 200 = 0.5 here and a
    // full protected slider; owning 900 gives 0.9 there and the default here.
    sliders.overflowValue = static_cast<float>(pAmount - pProtected) / (static_cast<float>(pProtected) * pOverflowMultiplier);
  }
  return sliders;
}

int64_t PlayerResourceUI::UnprotectedAmount(int64_t pOwned, int64_t pProtected) {
  // Saturating difference: an owned amount near the 64-bit limit and a negative protection
  // never wrap.
  int64_t difference = 0;
  // The subtraction overflows upwards only when the protection is negative, as with INT64_MAX and
  // -1, which gives INT64_MAX. Otherwise it overflowed downwards and the answer is 0. Without
  // overflow, 500 owned against 800 protected is -300, raised to 0.
  if (__builtin_sub_overflow(pOwned, pProtected, &difference)) return pProtected < 0 ? INT64_MAX : 0;
  return std::max<int64_t>(difference, 0);
}

void PlayerResourceUI::Awake() {
  di::Container* container = library::GameContainer::Container();
  if (!DataCenter && container != nullptr) DataCenter = container->TryResolve<library::IDataCenter>();
  if (!gameData && container != nullptr) gameData = container->TryResolve<IGameData>();
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  // The id must be known before the inventory is read below, since both lookups use it.
  currentResourceID = types ? types->GetResourceIdFromTypeName(ResourceTypeReference) : 0;
  if (DataCenter) {
    inventoryContainer = DataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    inventoryContainer->SubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &PlayerResourceUI::OnInventoryChanged));
    if (const auto& inventory = inventoryContainer->Data()) {
      volatileObtainable = inventory->GetVolatileObtainable(RESOURCE_TYPE, currentResourceID);
      currentResourceAmount = inventory->GetObtainableQuantity(RESOURCE_TYPE, currentResourceID);
    }
  }
  // The first write runs even without inventory data, showing an amount of 0, so the context's
  // keys are filled from the start.
  Write(currentResourceAmount, 1.0F, true);
  if (engine::Text* label = ResourceLabel.Get()) label->SetText(GameText::GetAmountStringOf(currentResourceAmount));
  // Dating the last refresh one interval back lets Update run almost at once: after Awake at 10.0
  // the stored time is 9.0, and the first frame later than 10.0 passes the check.
  lastUpdateTimestamp = Clock().Time() - 1.0F;
}

void PlayerResourceUI::OnInventoryChanged(std::shared_ptr<InventorySharedData> pData) {
  // Only the source is replaced here; the shown amount follows at the next refresh in Update. A
  // null inventory keeps the earlier source.
  if (pData) volatileObtainable = pData->GetVolatileObtainable(RESOURCE_TYPE, currentResourceID);
}

void PlayerResourceUI::Update() {
  const float now = Clock().Time();
  if (now - lastUpdateTimestamp <= UPDATE_INTERVAL) return;
  // The time is stored before the checks below, so a refresh that finds nothing to write also
  // waits a full interval.
  lastUpdateTimestamp = now;
  if (!volatileObtainable) return;
  const int64_t amount = volatileObtainable->Amount();
  if (amount == currentResourceAmount) return;
  Write(amount, 0.0F, false);
  currentResourceAmount = amount;
}

void PlayerResourceUI::Write(int64_t pAmount, float pOverflowDefault, bool pFirst) {
  UIModelContextBase* context = modelContextBase.Get();
  if (context == nullptr) return;
  const int64_t protectedAmount = gameData && DataCenter ? GetProtectedAmount(currentResourceID, *gameData, *DataCenter) : 0;
  const Sliders sliders = SliderValues(pAmount, protectedAmount, OverProtectedOverflowMul, pOverflowDefault);
  // The display package and the protected text are written on the first call only; refreshes touch
  // just the four values below.
  if (pFirst) {
    if (const auto packages = gameData ? gameData->DisplayPackages() : nullptr) {
      context->SetValues(UIModelContextBase::ToDisplayableType(packages->GetFromObtainable(RESOURCE_TYPE, currentResourceID)));
    }
    context->SetValue("protectedValue", Value(currentResourceID > 3 ? std::string() : GameText::GetAmountStringOf(protectedAmount)));
  }
  context->SetValue("calculatedValue", Value(pAmount));
  context->SetValue("haveAny", Value(pAmount > 0));
  context->SetValue("ProtectedSliderValue", Value(sliders.protectedValue));
  context->SetValue("OverFlowSliderValue", Value(sliders.overflowValue));
}

void PlayerResourceUI::Unsubscribe() {
  if (inventoryContainer) {
    inventoryContainer->UnsubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &PlayerResourceUI::OnInventoryChanged));
  }
  // Dropping the container makes a second call harmless, which matters because both OnDestroy and
  // the destructor come here.
  inventoryContainer.reset();
}

}  // namespace vyk::quillon
