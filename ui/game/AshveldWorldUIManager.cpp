/*
 * Keeps one window stack per scene object and opens world-space windows on it, along two paths.
 * Base slots bring their own stack: InitBaseUI fills them all from the slot data, and each later
 * construction event adds windows to one of them. Other hosts go through GetStackFromRoot, which
 * clones the template made by BuildInto when the host has no stack yet. Both paths fetch the asset
 * provider through Provider as soon as a stack is found to lack one. InitBaseUI must run before
 * slot windows can appear, because without the data centre the slot methods return early.
 */
#include "ui/game/AshveldWorldUIManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "log/Debug.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/engine/SceneManager.h"
#include "ui/game/BaseWorldWindowData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {
// The scale that cancels a parent's: 2 gives 0.5, 0.25 gives 4. Zero has no inverse, so it gives 1
// rather than an infinite scale.
float Inverse(float pScale) { return pScale == 0.0f ? 1.0f : 1.0f / pScale; }
using BuildingDelegate = IBaseBuildingEvents::BuildingEvent::SimpleDelegate;
}  // namespace

std::vector<std::string> AshveldWorldUIManager::StackLayers() {
  // The first two names come from the window data types themselves, so the layer such data asks
  // for matches an entry here.
  return {BuildingWorldInfoData::LAYER_NAME, GiftBubbleData::LAYER_NAME, WORLD_UI_LAYER, SELECTED_WORLD_UI_LAYER};
}

void AshveldWorldUIManager::BuildInto(engine::GameObject* pManagerObject) {
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
  object->transform()->SetParent(pManagerObject->transform(), false);
  object->AddComponent<AshveldWorldUIManager>();
  engine::GameObject* stackObject = engine::GameObject::Create(STACK_TEMPLATE_NAME);
  stackObject->transform()->SetParent(object->transform(), false);
  // The template stays inactive, so it shows nothing itself; GetStackFromRoot has to switch each
  // clone on.
  stackObject->SetActive(false);
  stackObject->AddComponent<WindowUIStack>()->DefaultStackLayers = StackLayers();
}

// Only the template reference is carried over. The remaining members fall back to their default
// initialisers, so tearing down a copy finds nothing to stop or unsubscribe.
AshveldWorldUIManager::AshveldWorldUIManager(const AshveldWorldUIManager& pOther)
    : engine::Cloneable<AshveldWorldUIManager>(pOther), IWorldUIManager(pOther), UIStackTemplate(pOther.UIStackTemplate) {}

void AshveldWorldUIManager::RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(UIStackTemplate, pMap); }

WindowUIStack* AshveldWorldUIManager::StackTemplate() {
  if (WindowUIStack* set = UIStackTemplate.Get()) return set;
  engine::Transform* child = transform()->Find(STACK_TEMPLATE_NAME);
  WindowUIStack* found = child != nullptr ? child->gameObject()->GetComponent<WindowUIStack>() : nullptr;
  // The search result is kept, so the child is looked up by name only until it is found; a null
  // result leaves the reference empty and the next call searches again.
  UIStackTemplate = found;
  return found;
}

void AshveldWorldUIManager::InitBaseUI() {
  if (di::Container* container = library::GameContainer::Container()) {
    windowUIManager = container->TryResolve<IWindowUIManager>();
    dataCenter = container->TryResolve<library::IDataCenter>();
    // Needs both services assigned above: the slots come from the data centre and the provider
    // from the window manager.
    FillSlotStacks();
    // A repeated call that resolves the same events object must not subscribe again, or one
    // construction would open its windows twice.
    if (auto events = container->TryResolve<IBaseBuildingEvents>(); events && events != buildingEvents) {
      if (buildingEvents) buildingEvents->BuildingConstructed().Unsubscribe(BuildingDelegate::From(this, &AshveldWorldUIManager::OnBuildingConstructed));
      buildingEvents = std::move(events);
      buildingEvents->BuildingConstructed().Subscribe(BuildingDelegate::From(this, &AshveldWorldUIManager::OnBuildingConstructed));
    }
    if (auto menus = container->TryResolve<IWorldSelectionMenus>()) {
      if (selectionMenus && selectionMenus != menus) selectionMenus->Stop();
      selectionMenus = std::move(menus);
      selectionMenus->Start();
    }
  }
  initialized = true;
}

void AshveldWorldUIManager::TearDown() {
  // The member is emptied before Stop runs, so a second TearDown, such as the one from OnDestroy,
  // skips this block.
  if (const auto menus = std::move(selectionMenus)) {
    selectionMenus.reset();
    menus->Stop();
  }
  if (dataCenter) {
    std::shared_ptr<PlayerBaseSlotSharedData> slots;
    try {
      slots = dataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
    } catch (const std::logic_error&) {
      // The data centre was disposed first: the slots went with it.
    }
    std::vector<std::shared_ptr<IPlayerBaseSlot>> all;
    if (slots) slots->GetAllSlots(all);
    for (const auto& slot : all) {
      engine::GameObject* object = slot ? slot->SceneObject() : nullptr;
      // A slot can outlast its scene object, so the object is checked before its children are
      // searched.
      if (object == nullptr || object->IsDestroyed()) continue;
      if (WindowUIStack* stack = SlotStack(object)) stack->ResetStack();
    }
  }
  if (const auto events = std::move(buildingEvents)) {
    buildingEvents.reset();
    events->BuildingConstructed().Unsubscribe(BuildingDelegate::From(this, &AshveldWorldUIManager::OnBuildingConstructed));
  }
  dataCenter.reset();
  windowUIManager.reset();
  initialized = false;
}

// Holds the window manager only for the length of the call. When the weak reference is empty, as
// before InitBaseUI or after TearDown, the container is asked instead. The result is null when no
// manager is found or it is not a WindowUIManager.
WindowUIAssetProvider* AshveldWorldUIManager::Provider() {
  std::shared_ptr<IWindowUIManager> manager = windowUIManager.lock();
  if (!manager) {
    di::Container* container = library::GameContainer::Container();
    manager = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  }
  const auto* windows = dynamic_cast<const WindowUIManager*>(manager.get());
  return windows != nullptr ? windows->Provider() : nullptr;
}

WindowUIStack* AshveldWorldUIManager::SlotStack(engine::GameObject* pSlotObject) {
  WindowUIStack* stack = pSlotObject->GetComponentInChildren<WindowUIStack>(true);
  if (stack == nullptr) return nullptr;
  if (!stack->HasAssetProvider()) {
    if (WindowUIAssetProvider* provider = Provider()) stack->Init(provider);
  }
  return stack;
}

void AshveldWorldUIManager::OpenSlotWindows(WindowUIStack& pStack, int32_t pSlotId,
                                            const std::shared_ptr<IPlayerBaseBuilding>& pBuilding) {
  if (!pBuilding) {
    pStack.OpenWindow(std::make_shared<BuildingWorldInfoData>(pSlotId));
    return;
  }
  pStack.OpenWindow(std::make_shared<BuildingWorldInfoData>(pSlotId, pBuilding->UniqueId(), pBuilding->BuildingType()));
  // The bubble's window comes with the gifts' screens; without its scene there is nothing to open.
  if (engine::SceneManager::IsSceneRegistered(GiftBubbleData::SCENE_NAME)) {
    pStack.OpenWindow(std::make_shared<GiftBubbleData>(pSlotId, pBuilding->UniqueId()));
  }
}

void AshveldWorldUIManager::FillSlotStacks() {
  if (!dataCenter) return;
  const auto slots = dataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  if (!slots) return;
  std::vector<std::shared_ptr<IPlayerBaseSlot>> all;
  slots->GetAllSlots(all);
  size_t filled = 0;
  for (const auto& slot : all) {
    engine::GameObject* object = slot ? slot->SceneObject() : nullptr;
    if (object == nullptr || object->IsDestroyed()) continue;
    WindowUIStack* stack = SlotStack(object);
    if (stack == nullptr) continue;
    // Clearing first makes a refill safe to repeat: without it, a second InitBaseUI would put
    // another label on top of the first.
    stack->ResetStack();
    OpenSlotWindows(*stack, slot->SlotId(), slot->AttachedBuilding());
    ++filled;
  }
  // The total counts every slot entry, skipped ones included: with 12 slots, 2 lacking an object
  // and 1 lacking a stack, it logs 9 of 12.
  Debug::Log(DEBUG_FILTER, fmt::format("The base's world UI filled {} of {} slot stacks.", filled, all.size()));
}

// The event's building only serves to find the slot; the windows are built from what the slot
// reports as attached. The stack is not reset here, unlike in FillSlotStacks.
void AshveldWorldUIManager::OnBuildingConstructed(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding) {
  if (!pBuilding || !dataCenter) return;
  const auto slots = dataCenter->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  const auto slot = slots ? slots->GetSlot(pBuilding->SlotId()) : nullptr;
  engine::GameObject* object = slot ? slot->SceneObject() : nullptr;
  if (object == nullptr || object->IsDestroyed()) return;
  WindowUIStack* stack = SlotStack(object);
  if (stack == nullptr) return;
  OpenSlotWindows(*stack, slot->SlotId(), slot->AttachedBuilding());
}

// The offset counts only when the stack is created; a stack already under the root keeps its
// position whatever is passed.
WindowUIStack* AshveldWorldUIManager::GetStackFromRoot(engine::GameObject* pRoot, engine::Vector3 pOffset) {
  if (pRoot == nullptr || pRoot->IsDestroyed()) return nullptr;
  WindowUIStack* stack = pRoot->GetComponentInChildren<WindowUIStack>(true);
  if (stack == nullptr) {
    const WindowUIStack* stackTemplate = StackTemplate();
    if (stackTemplate == nullptr) return nullptr;
    stack = engine::Instantiate(stackTemplate, pRoot->transform(), false);
    if (stack == nullptr) return nullptr;
    engine::Transform* placed = stack->transform();
    const engine::Vector3 rootScale = pRoot->transform()->localScale();
    // For a root scaled (2, 4, 0) the stack gets (0.5, 0.25, 1), so the first two axes multiply
    // back to 1.
    placed->SetLocalScale({Inverse(rootScale.x), Inverse(rootScale.y), Inverse(rootScale.z)});
    placed->SetLocalPosition(pOffset);
    stack->gameObject()->SetActive(true);
  }
  // Runs for found and new stacks alike, so one returned earlier without a provider gets it on a
  // later call, once the window manager is available.
  if (!stack->HasAssetProvider()) {
    if (WindowUIAssetProvider* provider = Provider()) stack->Init(provider);
  }
  return stack;
}

void AshveldWorldUIManager::OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<WindowUIData> pData) {
  // Without a stack the data is simply dropped, and the caller is not told.
  if (WindowUIStack* stack = GetStackFromRoot(pHost, engine::Vector3{})) stack->OpenWindow(std::move(pData));
}

bool AshveldWorldUIManager::NotifyNameplateOfDisappearance(engine::GameObject* pHost) {
  // This lookup can create an empty stack on a host that had none; the answer is then still false.
  WindowUIStack* stack = GetStackFromRoot(pHost, engine::Vector3{});
  if (stack == nullptr) return false;
  IWindowUI* nameplate = WindowUIStackHelper::FindWindow(NAMEPLATE_SCENE, stack->GetStackLayers());
  if (nameplate == nullptr) return false;
  // A nameplate that cannot animate is left alone but still counts as found, so true does not
  // prove that an animation started.
  if (auto* animated = dynamic_cast<IDespawnAnimatedWindow*>(nameplate)) animated->MapEntityWorldInfoNotify(MapEntityWorldInfoNotificationType::DespawnAnimation);
  return true;
}

}  // namespace vyk::quillon
