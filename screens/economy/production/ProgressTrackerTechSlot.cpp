/*
 * Fills one slot with the running research and lets the player open, speed up or finish it. Awake
 * fetches the services and then subscribes OnTechDataChanged, which decides between open and
 * running, writes text, package and buttons, and starts or drops the countdown. Update only reads
 * that countdown, so a slot without one costs nothing per frame. For a research that is not yet
 * free to finish, the handler arms a trigger that comes back to the same handler through
 * OnBecameFree. Speed up and finish now act on uniqueID, the tech id the handler stored last.
 */
#include "screens/economy/production/ProgressTrackerTechSlot.h"

#include <stdexcept>

#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ITechManager.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "screens/economy/production/ProductionWindowActions.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Keeps a service that is already set. Without a container the pointer stays null, which is why
// the click handlers and Awake test the services before they use them.
template <class T>
void Resolve(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}
}  // namespace

// Copies only the three scene references. Services, countdown, trigger and subscription start
// empty, and the clone's own Awake fills them, so two slots do not share a listener or a trigger.
ProgressTrackerTechSlot::ProgressTrackerTechSlot(const ProgressTrackerTechSlot& pOther)
    : Cloneable(), ModelContext(pOther.ModelContext), displayObject(pOther.displayObject), buttonStates(pOther.buttonStates) {
  // Until the fixup runs, the references still name the source's objects; the map then turns them
  // into the clone's own. The life token covers a clone destroyed before that moment.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    displayObject = pMap.CopyOf(displayObject.Get());
    buttonStates = pMap.CopyOfAs(buttonStates.Get());
  });
}

ProgressTrackerTechSlot::~ProgressTrackerTechSlot() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    TearDown();
  } catch (const std::logic_error&) {
  }
}

// Falls back to a context on the slot's own object when the scene sets none. The result can be
// null, so callers test it.
UIModelContextBase* ProgressTrackerTechSlot::Context() {
  return ModelContext ? ModelContext.Get() : GetComponent<UIModelContextBase>();
}

void ProgressTrackerTechSlot::Awake() {
  Resolve(services.dataCenter);
  Resolve(services.gameData);
  Resolve(services.windowUIManager);
  Resolve(services.techManager);
  Resolve(services.mainLoop);
  // The trigger and the listener are built before the registration below, so that a change
  // delivered at once finds both ready.
  freeResearchTrigger = std::make_unique<TriggerTime>([this] { OnBecameFree(); }, services.mainLoop);
  listener = decltype(listener)::From(this, &ProgressTrackerTechSlot::OnTechDataChanged);
  if (!services.dataCenter) return;
  subscribed = true;
  GameUtil::RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, listener, true, services.dataCenter.get());
}

void ProgressTrackerTechSlot::OnDestroy() {
  try {
    TearDown();
  } catch (const std::logic_error&) {
    // At shut-down the data centre or the bus may go first: their listeners went with them.
  }
}

// Runs from OnDestroy and again from the destructor. The subscribed flag keeps the second run from
// unregistering a listener that is already gone.
void ProgressTrackerTechSlot::TearDown() {
  if (subscribed && services.dataCenter) {
    GameUtil::UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, listener, services.dataCenter.get());
  }
  subscribed = false;
  if (freeResearchTrigger) freeResearchTrigger->Dispose();
}

void ProgressTrackerTechSlot::SetButtons(const char* pState) {
  if (StatefulObject* states = buttonStates.Get()) states->SetState(pState);
}

void ProgressTrackerTechSlot::SetOpen() {
  SetButtons("GoToButton");
  if (UIModelContextBase* context = Context()) context->SetValue(SlotStateKey, Value(std::string(OpenStateKey)));
}

// Reads the record anew and takes the whole path of a data change, so that the free state is
// decided in one place only.
void ProgressTrackerTechSlot::OnBecameFree() {
  OnTechDataChanged(services.dataCenter ? services.dataCenter->GetData<TechSharedData>(TechSharedData::KEY) : nullptr);
}

// With no record or no running research, the countdown is dropped first, which stops Update from
// writing progress into an open slot.
void ProgressTrackerTechSlot::OnTechDataChanged(const std::shared_ptr<TechSharedData>& pData) {
  const auto running = pData ? pData->GetNextCompletedTech() : nullptr;
  if (!running) {
    countdown.reset();
    SetOpen();
    return;
  }
  uniqueID = running->TechId;
  const auto techs = services.gameData ? services.gameData->Tech() : nullptr;
  const data::TechData* tech = techs ? techs->GetTech(running->TechId) : nullptr;
  float total = 0.0F;
  if (tech != nullptr && tech->Levels) {
    for (const auto& level : *tech->Levels) {
      // The running research leads to the level after the one held: with Level 3, the row with
      // LevelId 4 gives the total. Without such a row the total stays 0 and the slot shows open
      // further down.
      if (level.LevelId == running->Level + 1) total = static_cast<float>(level.DurationCost);
    }
  }
  // Completion time and clock share one time base: completion at 1500 with the clock at 1200
  // leaves 300 seconds.
  const float remaining = running->CompletionTime - library::Time::Default().RealTime();
  UIModelContextBase* context = Context();
  const auto packages = services.gameData ? services.gameData->DisplayPackages() : nullptr;
  if (context != nullptr) {
    const std::string name =
        tech != nullptr && tech->DisplayPackage ? GameText::Get(tech->DisplayPackage->Get("LocNameReference")) : std::string();
    context->SetValue(TechInfoTextKey, Value(GameText::Get("RESEARCHING_TRACKER_TEXT") + " " + name));
    context->SetValue(DisplayPackageKey, packages ? packages->GetFromTechId(running->TechId).ContentsView() : Value());
  }
  if (total < 1.0F || remaining <= 0.0F) {
    countdown.reset();
    SetOpen();
    return;
  }
  countdown.emplace(total, remaining);
  const bool free = GameUtil::IsResearchFinishableForFree(remaining, services.gameData.get(), services.dataCenter.get());
  // Each change that finds a research running opens the detail display again, even when the player
  // had folded it with ToggleStateDisplay.
  if (engine::GameObject* detail = displayObject.Get(); detail != nullptr && !detail->activeSelf()) detail->SetActive(true);
  SetButtons("ToggleDisplayButton");
  if (context != nullptr) context->SetValue(SlotStateKey, Value(std::string(free ? FinishFreeStateKey : InprogressStateKey)));
  if (!freeResearchTrigger) return;
  // A research that is already free needs no wake-up, so a trigger armed for an earlier state is
  // stopped. Otherwise it is armed again from the present remaining time, which also covers a
  // research shortened by a speed up.
  if (free) {
    freeResearchTrigger->Stop();
  } else {
    freeResearchTrigger->SetTrigger(
        GameUtil::GetTimeUntilFreeResearch(remaining, services.gameData.get(), services.dataCenter.get()));
  }
}

void ProgressTrackerTechSlot::Update() {
  if (!countdown) return;
  UIModelContextBase* context = Context();
  if (context == nullptr) return;
  context->SetValue(ProgressValueKey, Value(countdown->ElapsedPercentage()));
  // Rounding up keeps the text from reaching zero early: 0.2 seconds left still reads as 1, and
  // 59.2 as 60.
  context->SetValue(TimeRemainingTextKey,
                    Value(GameText::GetTimeStringFrom(static_cast<int32_t>(std::ceil(countdown->Remaining())))));
}

void ProgressTrackerTechSlot::OnGotoClicked() {
  IWindowUIStack* stack = services.windowUIManager ? services.windowUIManager->CurrentGameStack() : nullptr;
  if (stack != nullptr) stack->ShuffleOpen(std::make_shared<TechUIData>());
}

void ProgressTrackerTechSlot::OnSpeedUpClicked() {
  ProductionWindowActions::OpenSpeedUps(services.windowUIManager.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Research,
                                        uniqueID);
}

void ProgressTrackerTechSlot::OnFinishNowClicked() {
  if (services.techManager) services.techManager->FinishTechForFree(uniqueID);
}

void ProgressTrackerTechSlot::ToggleStateDisplay() {
  if (engine::GameObject* detail = displayObject.Get()) detail->SetActive(!detail->activeSelf());
}

}  // namespace vyk::quillon
