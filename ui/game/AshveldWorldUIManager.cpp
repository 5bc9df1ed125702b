#include "ui/game/AshveldWorldUIManager.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {
float Inverse(float pScale) { return pScale == 0.0f ? 1.0f : 1.0f / pScale; }
}  // namespace

void AshveldWorldUIManager::BuildInto(engine::GameObject* pManagerObject) {
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
  object->transform()->SetParent(pManagerObject->transform(), false);
  object->AddComponent<AshveldWorldUIManager>();
  engine::GameObject* stackObject = engine::GameObject::Create(STACK_TEMPLATE_NAME);
  stackObject->transform()->SetParent(object->transform(), false);
  stackObject->SetActive(false);
  stackObject->AddComponent<WindowUIStack>()->DefaultStackLayers = {WORLD_UI_LAYER, SELECTED_WORLD_UI_LAYER};
}

WindowUIStack* AshveldWorldUIManager::StackTemplate() {
  if (WindowUIStack* set = UIStackTemplate.Get()) return set;
  engine::Transform* child = transform()->Find(STACK_TEMPLATE_NAME);
  WindowUIStack* found = child != nullptr ? child->gameObject()->GetComponent<WindowUIStack>() : nullptr;
  UIStackTemplate = found;
  return found;
}

void AshveldWorldUIManager::InitBaseUI() {
  if (di::Container* container = library::GameContainer::Container()) {
    windowUIManager = container->TryResolve<IWindowUIManager>();
    if (auto menus = container->TryResolve<IWorldSelectionMenus>()) {
      if (selectionMenus && selectionMenus != menus) selectionMenus->Stop();
      selectionMenus = std::move(menus);
      selectionMenus->Start();
    }
  }
  initialized = true;
}

void AshveldWorldUIManager::TearDown() {
  if (const auto menus = std::move(selectionMenus)) {
    selectionMenus.reset();
    menus->Stop();
  }
  windowUIManager.reset();
  initialized = false;
}

WindowUIAssetProvider* AshveldWorldUIManager::Provider() {
  std::shared_ptr<IWindowUIManager> manager = windowUIManager.lock();
  if (!manager) {
    di::Container* container = library::GameContainer::Container();
    manager = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  }
  const auto* windows = dynamic_cast<const WindowUIManager*>(manager.get());
  return windows != nullptr ? windows->Provider() : nullptr;
}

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
    placed->SetLocalScale({Inverse(rootScale.x), Inverse(rootScale.y), Inverse(rootScale.z)});
    placed->SetLocalPosition(pOffset);
    stack->gameObject()->SetActive(true);
  }
  if (!stack->HasAssetProvider()) {
    if (WindowUIAssetProvider* provider = Provider()) stack->Init(provider);
  }
  return stack;
}

void AshveldWorldUIManager::OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<WindowUIData> pData) {
  if (WindowUIStack* stack = GetStackFromRoot(pHost, engine::Vector3{})) stack->OpenWindow(std::move(pData));
}

bool AshveldWorldUIManager::NotifyNameplateOfDisappearance(engine::GameObject* pHost) {
  WindowUIStack* stack = GetStackFromRoot(pHost, engine::Vector3{});
  if (stack == nullptr) return false;
  IWindowUI* nameplate = WindowUIStackHelper::FindWindow(NAMEPLATE_SCENE, stack->GetStackLayers());
  if (nameplate == nullptr) return false;
  if (auto* animated = dynamic_cast<IDespawnAnimatedWindow*>(nameplate)) animated->PlayDespawnAnimation();
  return true;
}

}  // namespace vyk::quillon
