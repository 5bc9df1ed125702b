/*
 * Shows the window where the player picks how long a rally on a map target gathers, and passes
 * that choice on to a deployment window. The registered scene builds the object tree. Setup then
 * fills the labels and time buttons from the window's data, wires the clicks and starts listening
 * on the notification bus. A pressed time button reads its seconds back from its own model
 * context, so the contexts carry the state between set-up and click. TearDown ends the listening
 * that Setup began.
 */
#include "screens/armies/RallyStartUI.h"

#include <fmt/format.h>

#include "app/flow/TransitionNotifications.h"
#include "data/text/GameText.h"
#include "heroes/deployment/CloneRefs.h"
#include "map/model/MapNotifications.h"
#include "binding/context/SceneModelContext.h"
#include "data/text/CellText.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/TargetAllegiance.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

using library::Value;

namespace {

using PlainDelegate = library::NotifyDelegate<>;

engine::GameObject* Child(engine::GameObject* pRoot, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pRoot->transform(), false);
  return child;
}

}  // namespace

void RallyStartUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<engine::Canvas>();
  auto* window = pRoot->AddComponent<RallyStartUI>();
  window->MainContext = pRoot->AddComponent<SceneModelContext>();
  window->ScreenSpaceCanvas = pRoot->GetComponent<engine::Canvas>();
  // The order in which contexts are appended matters: Setup pairs the context at an index with the
  // rally time at the same index.
  for (int index = 0; index < 3; ++index) {
    engine::GameObject* button = Child(pRoot, "TimeButton" + std::to_string(index));
    window->TimeButtonContexts.emplace_back(button->AddComponent<SceneModelContext>());
    buttonwiring::AddButton(button);
    // The button's gathering time, as a duration.
    scenerows::AddLabel(button, TIME_LABEL, "Text")->TextComponent->SetRaycastTarget(false);
  }
  // The target: whose it is and its cell.
  scenerows::AddLabel(pRoot, ALLEGIANCE_LABEL, "Allegiance")->TextComponent->SetRaycastTarget(false);
  scenerows::AddLabel(pRoot, LOCATION_LABEL, "Location")->TextComponent->SetRaycastTarget(false);
  buttonwiring::AddButton(Child(pRoot, "BackButton"));
}

// Without this, a window copied from the template would keep referring to the template's contexts
// and canvas. A new reference to a part of the window belongs in this list too.
void RallyStartUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  RemapRefs(pMap, TimeButtonContexts, ScreenSpaceCanvas, MainContext);
}

// Only the builder is stored here; the objects come into being when the scene's function runs.
void RallyStartUI::RegisterScene() {
  engine::SceneManager::RegisterScene(RallyStartUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(RallyStartUIData::SCENE_NAME));
  });
}

void RallyStartUI::Setup(RallyStartUIData& pData) {
  realmId = pData.RealmID;
  coord = pData.Coord;
  mapEntity = pData.MapEntity;
  const TargetAllegiance allegiance = TargetAllegiance::Of(mapEntity.get(), dataCenter().get());
  if (UIModelContextBase* main = MainContext.Get()) {
    main->SetValue("Allegiance", Value(allegiance.Text()));
    main->SetValue("AllegianceColor", Value(allegiance.Color()));
    // The entity's own cell takes precedence and the passed coordinate is the fallback without an
    // entity. This affects the label only: the rally is still set up with coord.
    const library::Point2D cell = mapEntity ? mapEntity->Location() : coord;
    main->SetValue("Location",
                   Value(cells::CellText(cell)));
  }
  for (size_t index = 0; index < TimeButtonContexts.size(); ++index) {
    UIModelContextBase* context = TimeButtonContexts[index].Get();
    if (context == nullptr) continue;
    // With two rally times, indexes 0 and 1 are shown and the button at index 2 is hidden. Times
    // beyond the last button are not offered.
    const bool shown = index < TempRallyTimes.size();
    context->gameObject()->SetActive(shown);
    if (shown) {
      // "Time" holds the raw seconds that TimeButtonPressed reads back, while "Text" is only their
      // display form.
      context->SetValue("Time", Value(TempRallyTimes[index]));
      context->SetValue("Text", Value(GameText::GetTimeStringFrom(TempRallyTimes[index])));
    }
    if (auto* button = context->gameObject()->GetComponent<engine::Button>()) {
      // Clearing first keeps a repeated Setup from making one click act twice.
      button->onClick.RemoveAllListeners();
      engine::Ref<UIModelContextBase> target(context);
      button->onClick.AddListener([this, target] { TimeButtonPressed(target.Get()); });
    }
  }
  if (engine::Transform* back = transform()->Find("BackButton")) {
    if (auto* button = back->gameObject()->GetComponent<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { Back(); });
    }
  }
  Listen(true);
  if (notificationCenter()) notificationCenter()->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, ScreenSpaceCanvas.Get());
  SetCameraPositionForScreenSpace(ScreenSpaceCanvas.Get());
  AshveldWorldUI::Setup(pData);
}

void RallyStartUI::TearDown() {
  Listen(false);
  AshveldWorldUI::TearDown();
}

// Removal goes through the remembered bus, not the current notification center, so it reaches the
// bus that was actually subscribed to. Because old listeners are dropped first in either case,
// calling this twice with true leaves one subscription of each kind.
void RallyStartUI::Listen(bool pOn) {
  const auto reset = PlainDelegate::From(this, &RallyStartUI::OnResetSelection);
  const auto switched = PlainDelegate::From(this, &RallyStartUI::OnSwitchMapBaseContext);
  if (listenedBus) {
    listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
    listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
    listenedBus->RemoveListener(map::MapNotifications::RESET_SELECTION, reset);
    listenedBus.reset();
  }
  if (!pOn || !notificationCenter()) return;
  listenedBus = notificationCenter();
  listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
  listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
  listenedBus->AddListener(map::MapNotifications::RESET_SELECTION, reset);
}

void RallyStartUI::TimeButtonPressed(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int32_t seconds = 0;
  // A context without a time ends the press here, with this window still open.
  if (!pContext->SearchWithKey("Time", seconds, false)) return;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  deployment->SetDeploy(realmId, mapEntity).SetRally(realmId, coord, seconds);
  if (windowUIManager()) {
    if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) stack->OpenWindow(deployment);
  }
  CloseWindow();
}

// Serves both transitions, to the base and to the map, and closes the whole radial menu layer on
// this window's own stack.
void RallyStartUI::OnSwitchMapBaseContext() {
  const RallyStartUIData* data = Data();
  if (data != nullptr && data->WindowStack() != nullptr) data->WindowStack()->CloseAll(RadialMenuData::LAYER_NAME);
}

}  // namespace vyk::quillon
