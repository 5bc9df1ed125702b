/*
 * Shows a gift bubble over one base slot and runs the collection when it is tapped or its building
 * is selected. Setup finds the two child objects by name, stores the slot and listens to the base
 * and gifting records until Unsubscribe ends that. A base change picks the slot's building and
 * goes on to OnGiftChanged, and a gifting change goes there directly, so one rule decides whether
 * the idle root shows. OnCollectGift works only while that root is visible and hides it once a
 * request was made.
 */
#include "screens/economy/gifts/GiftBubble.h"

#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "assets/audio/VYKAudio.h"
#include "base/SceneObjectInputHandler.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/BuildingGameData.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/gifts/GiftingSharedData.h"
#include "log/Debug.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

constexpr const char* LOG_FILTER = "Gifting";
using BaseCallback = library::DataContainer<PlayerBaseSharedData>::Callback;
using GiftCallback = library::DataContainer<GiftingSharedData>::Callback;

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

}  // namespace

GiftBubble::~GiftBubble() { Unsubscribe(); }

// The child names must match the ones Setup searches for. Both children start inactive; the
// records read in Setup decide whether the idle root appears.
void GiftBubble::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<GiftBubble>();
  auto* canvas = pRoot->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  window->WindowCanvas = canvas;
  engine::GameObject* idle = Child(pRoot, "BubbleIdleRoot");
  buttonwiring::AddButton(idle)->onClick.AddPersistentListener(window, [](GiftBubble& pBubble) { pBubble.OnCollectGift(true); });
  idle->SetActive(false);
  engine::GameObject* opening = Child(pRoot, "BubbleCollecting");
  opening->AddComponent<engine::Animator>();
  opening->SetActive(false);
  window->SetWindowSize({80.0F, 80.0F});
}

void GiftBubble::RegisterScene() {
  engine::SceneManager::RegisterScene(GiftBubbleData::SCENE_NAME,
                                      [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(GiftBubbleData::SCENE_NAME)); });
}

void GiftBubble::SelfInject() {
  AshveldWorldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) {
    // A manager handed over through SetGiftingManager stays when the container has none; one found
    // in the container replaces it.
    if (auto manager = container->TryResolve<IGiftingManager>()) giftingManager = std::move(manager);
  }
}

void GiftBubble::HideCollecting() {
  if (engine::Animator* animator = BubbleCollectingAnimator.Get()) animator->gameObject()->SetActive(false);
}

void GiftBubble::WindowWhenDisabled() {
  // The opening object then stays inactive until the next collection, so a window that is enabled
  // again does not show an old animation.
  HideCollecting();
  AshveldWorldUI::WindowWhenDisabled();
}

// Null when there is no gifting container; IsGiftReady reads that as no cooldown at all, so the
// building's trees count as ready.
std::shared_ptr<GiftingSharedData> GiftBubble::CurrentGifting() const {
  const auto& center = dataCenter();
  if (!center || !center->FindContainer(GiftingSharedData::KEY)) return nullptr;
  return center->GetData<GiftingSharedData>(GiftingSharedData::KEY);
}

void GiftBubble::Setup(GiftBubbleData& pData) {
  // Drops the registrations of an earlier Setup, which would otherwise be made a second time
  // below.
  Unsubscribe();
  if (engine::Transform* idle = transform()->Find("BubbleIdleRoot")) BubbleIdleRoot = idle->gameObject();
  if (engine::Transform* opening = transform()->Find("BubbleCollecting")) {
    BubbleCollectingAnimator = opening->gameObject()->GetComponent<engine::Animator>();
  }
  slotId = pData.SlotID;
  // Numbers this use of the window: a request sent in setup 1 that fails during setup 2 finds 1 !=
  // 2 and leaves the new bubble alone.
  ++setupCount;
  HideCollecting();
  if (const auto& center = dataCenter()) {
    center->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, BaseCallback::From(this, &GiftBubble::OnPlayerBaseChanged));
    center->RegisterOnDataChanged<GiftingSharedData>(GiftingSharedData::KEY, GiftCallback::From(this, &GiftBubble::OnGiftChanged));
    subscribed = true;
    // Shows the current state at once. The one call covers the gifting record too, because the
    // handler goes on to OnGiftChanged when the slot has a building.
    OnPlayerBaseChanged(center->FindContainer(PlayerBaseSharedData::DATA_KEY)
                            ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)
                            : nullptr);
  }
  AshveldWorldUI::Setup(pData);
}

void GiftBubble::TearDown() {
  Unsubscribe();
  AshveldWorldUI::TearDown();
}

// Can be called repeatedly: the flag lets only the first call after a registration through. The
// callbacks are built from the same object and methods as in Setup, so the two places have to
// change together.
void GiftBubble::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  const auto& center = dataCenter();
  if (!center) return;
  try {
    center->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY,
                                                          BaseCallback::From(this, &GiftBubble::OnPlayerBaseChanged));
    center->UnregisterOnDataChanged<GiftingSharedData>(GiftingSharedData::KEY, GiftCallback::From(this, &GiftBubble::OnGiftChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

// The building comes from the slot record, not from the base record passed in, so the argument may
// be null.
void GiftBubble::OnPlayerBaseChanged(std::shared_ptr<PlayerBaseSharedData> /*pBase*/) {
  engine::GameObject* idle = BubbleIdleRoot.Get();
  if (idle == nullptr) return;
  const auto& center = dataCenter();
  const auto slots = center && center->FindContainer(PlayerBaseSlotSharedData::DATA_KEY)
                         ? center->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY)
                         : nullptr;
  const auto slot = slots ? slots->GetSlot(slotId) : nullptr;
  const auto attached = slot ? slot->AttachedBuilding() : nullptr;
  if (attached) {
    // Stored before the call below, whose readiness check reads it.
    baseBuilding = attached;
    OnGiftChanged(CurrentGifting());
    return;
  }
  baseBuilding.reset();
  idle->SetActive(false);
  HideCollecting();
}

bool GiftBubble::IsGiftReady(const GiftingSharedData* pGifting) const {
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::BuildingData* row = buildings && baseBuilding ? buildings->GetBuildingByType(baseBuilding->BuildingType()) : nullptr;
  return IsGiftReady(slotId, baseBuilding.get(), row, pGifting);
}

// With trees A and B at the level, a running cooldown on A only moves the loop on; B without a
// recorded cooldown then gives true. A null record makes the first tree decide at once.
bool GiftBubble::IsGiftReady(int32_t pSlotId, const IPlayerBaseBuilding* pBuilding, const data::BuildingData* pRow,
                             const GiftingSharedData* pGifting) {
  if (pBuilding == nullptr || pBuilding->BuildingLevel() <= 0 || pRow == nullptr) return false;
  const data::BuildingLevelData* level = pRow->GetLevelData(pBuilding->BuildingLevel());
  if (level == nullptr) return false;
  for (const std::string& tree : level->GetGiftTrees()) {
    const auto cooldown = pGifting != nullptr ? pGifting->GetGiftingCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(pSlotId, tree))
                                              : nullptr;
    if (!cooldown || cooldown->RemainingTime().IsFinished()) return true;
  }
  return false;
}

void GiftBubble::OnGiftChanged(std::shared_ptr<GiftingSharedData> pGifting) {
  engine::GameObject* idle = BubbleIdleRoot.Get();
  if (idle == nullptr) return;
  // Only the idle root changes here, so a new record does not cut off a running opening animation.
  idle->SetActive(IsGiftReady(pGifting.get()));
}

void GiftBubble::OnCollectGift(bool pSelectOnCollectionFail) {
  engine::GameObject* idle = BubbleIdleRoot.Get();
  if (!baseBuilding || idle == nullptr || !idle->activeInHierarchy()) return;
  std::string reason;
  if (giftingManager && giftingManager->CanCollectGift(baseBuilding->UniqueId(), reason)) {
    NotificationUI::RegisterProvider(idle->transform());
    const auto request = giftingManager->RequestGiftsForBuilding(baseBuilding->UniqueId());
    if (request) {
      // The request can outlast the bubble or its current slot, so the handler keeps a checked
      // reference and the setup number instead of using this directly.
      engine::Ref<GiftBubble> self(this);
      const uint64_t session = setupCount;
      request->RecoverInMainThreadWith([self, session](std::exception_ptr) {
        GiftBubble* bubble = self.Get();
        if (bubble == nullptr || bubble->IsDestroyed() || bubble->isTornDown || bubble->setupCount != session) return;
        Debug::Log(LOG_FILTER, "A gift collection failed; the bubble shows the gifting record again.");
        bubble->OnGiftChanged(bubble->CurrentGifting());
      });
    }
    HideCollecting();
    // The idle root may have been switched off while the request was made; the animation and the
    // sound are then left out.
    if (idle->activeSelf()) {
      if (engine::Animator* animator = BubbleCollectingAnimator.Get()) {
        animator->gameObject()->SetActive(true);
        animator->Play(OPEN_STATE);
      }
      if (GiftCollectSound) VYKAudio::PlayEvent(GiftCollectSound);
    }
    // Hidden without waiting for the reply, so a second tap stops at the check at the top until
    // OnGiftChanged shows the root again.
    idle->SetActive(false);
    return;
  }
  if (!pSelectOnCollectionFail) return;
  engine::GameObject* model = baseBuilding->SceneObject();
  auto* handler = model != nullptr ? model->GetComponentInChildren<SceneObjectInputHandler>(true) : nullptr;
  if (handler != nullptr) handler->ClickObject();
}

void GiftBubble::OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& pBaseSelection,
                                    const std::shared_ptr<IMapSelectionView>& /*pMapSelection*/) {
  engine::GameObject* idle = BubbleIdleRoot.Get();
  if (!baseBuilding || idle == nullptr || !idle->activeInHierarchy()) return;
  // Passes false because the building is already selected; true would click its model again from
  // within the selection change when the gift cannot be collected.
  if (IsBuildingSelected(baseBuilding->UniqueId(), pBaseSelection.get())) OnCollectGift(false);
}

}  // namespace vyk::quillon
