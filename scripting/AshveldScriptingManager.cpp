/*
 * Runs the game's script processes on top of the base ScriptingManager and tells one of them about
 * the player's input. The start-up table registers two steps: the first loads the script assets
 * and starts the global script, the second starts the scripts listed in StartScripts. The
 * user-input script returns a table of functions, which is kept by name and called from a
 * per-frame routine and from button notifications. Both sources share deadlines measured on the
 * context's fixed clock. Resets, disposal and destruction all go through StopInputChecks, so the
 * routine and the listener end together.
 */
#include "scripting/AshveldScriptingManager.h"

#include <exception>

#include "app/services/IGameData.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "data/core/GameVariablesGameData.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "scripting/GameScriptHostTypes.h"
#include "scripting/GameScriptNotificationKeys.h"
#include "scripting/commands/AshveldCommandLibrary.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/shared/ISharedPlayerState.h"

namespace vyk::quillon {

const library::NotificationKey<std::string, std::vector<library::Value>> AshveldScriptingManager::ON_SCRIPT_EVENT{
    "hey yo, some script event happened"};

const std::vector<std::string>& AshveldScriptingManager::StartScripts() {
  static const std::vector<std::string> scripts = {
      "Ashveld/Function/ManufacturingEvent", "Ashveld/Function/BuildingsEvent", "Ashveld/Function/ConsumableUsedEvent",
      USER_INPUTS_SCRIPT, "Ashveld/DynamicAgents/DynamicResourceDeliveryManager"};
  return scripts;
}

// StartEvents lists JOB_NAME, the job InitializeScriptingManager is registered under, among its
// dependencies, so the global script is started before the others. The two resets differ in reach:
// script processes end on any reset, while loaded script assets are dropped only on a game reset.
const std::vector<MethodDeclaration<AshveldScriptingManager>>& AshveldScriptingManager::StartupMethods() {
  static const std::vector<MethodDeclaration<AshveldScriptingManager>> table = {
      {"InitializeScriptingManager", &AshveldScriptingManager::InitializeScriptingManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 3,
                                   {"ASHVELD_ASSET_MANAGER", "GAME_DATA_LOADED", "BLOB_MANAGER_READY", "PLAYER_BASE_BUILDINGS",
                                    "INVENTORY_MANAGER_READY", "TECH_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"StartEvents", &AshveldScriptingManager::StartEvents,
       InitializingMethodAttribute(InitializingFlag::BlockingManager, 5,
                                   {"PLAYER_BASE_BUILDINGS", "INVENTORY_MANAGER_READY", "TECH_READY", "MAP_SCENE",
                                    "SHARED_SCRIPTING_READY", JOB_NAME}),
       std::nullopt},
      {"ResetScriptingManager", &AshveldScriptingManager::ResetScriptingManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
      {"ResetScriptingManagerAssets", &AshveldScriptingManager::ResetScriptingManagerAssets, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, 0)},
  };
  return table;
}

// pServices has already been moved from when notificationEvents is built, so its arguments come
// from the services member, which must therefore be declared before it.
AshveldScriptingManager::AshveldScriptingManager(Services pServices)
    : services(std::move(pServices)), notificationEvents(services.notificationCenter, services.dataCenter, this) {
  // Kept as a member so that AddListener and RemoveListener are given the same delegate.
  buttonListener = library::NotifyDelegate<engine::GameObject*>::From(this, &AshveldScriptingManager::OnButtonPressed);
  if (services.initializationManager) services.initializationManager->RegisterInitializingMethods(*this);
}

AshveldScriptingManager::~AshveldScriptingManager() { StopInputChecks(); }

void AshveldScriptingManager::Init(std::shared_ptr<IScriptAssetManager> pScriptTexts, di::Container* pContainer,
                                   std::shared_ptr<GameContext> pContext) {
  // The base Init comes first because the lines below read Context().
  ScriptingManager::Init(std::make_shared<AshveldCommandLibrary>(), std::move(pScriptTexts), pContainer, std::move(pContext));
  if (!services.mainLoopUtility) services.mainLoopUtility = Context()->MainLoopUtility;
  // The player state is looked up on each call rather than captured here, so one added to the
  // context later is still found; without one the answer is an empty string.
  notificationEvents.SetServices(services.gameData, services.mainLoopUtility, [this]() -> std::string {
    auto player = Context()->Find<ISharedPlayerState>();
    return player ? player->GetCurrentRecommendedNextAction() : std::string();
  });
}

// --- start-up and resets ---------------------------------------------------------------------

engine::Routine AshveldScriptingManager::InitializeScriptingManager() {
  if (isInitialized) co_return;
  notificationEvents.ListenToEvents();
  if (auto bundle = std::dynamic_pointer_cast<AshveldScriptAssetManager>(scriptAssetManager)) {
    // Steps the nested loading routine once per frame until it finishes, so the global script
    // starts only after the bundle has loaded.
    engine::Routine loading = bundle->Initialize();
    while (loading.Step()) co_await engine::WaitForNextFrame{};
  }
  StartScriptProcess(GLOBAL_SCRIPT, nullptr, LuaReturnCallback());
  // Set last, so the flag is true only once loading has finished and the global script has been
  // started; ResetScriptingManager clears it to let this step run again.
  isInitialized = true;
}

void AshveldScriptingManager::StartEvents() {
  for (const std::string& script : StartScripts()) {
    LuaReturnCallback onReturn;
    // Only the user-input script's return value is used; the others start with an empty callback.
    if (script == USER_INPUTS_SCRIPT) onReturn = [this](const lua::LuaRef& pValue) { OnUserInputsReturned(pValue); };
    StartScriptProcess(script, nullptr, std::move(onReturn));
  }
}

void AshveldScriptingManager::ResetScriptingManager() {
  StopAllScriptProcesses();
  notificationEvents.UnlistenToEvents();
  userInputFunctionsByName.reset();
  userInputProcess.reset();
  isInitialized = false;
  StopInputChecks();
}

void AshveldScriptingManager::ResetScriptingManagerAssets() {
  if (auto bundle = std::dynamic_pointer_cast<AshveldScriptAssetManager>(scriptAssetManager)) bundle->Reset();
}

void AshveldScriptingManager::DisposeInstance() {
  StopAllScriptProcesses();
  notificationEvents.UnlistenToEvents();
  notificationEvents.StopReadyToCollectChecks();
  StopInputChecks();
}

// Can be called repeatedly: clearing the routine handle lets OnUserInputsReturned start a new one,
// and a positive targetButtonSeconds doubles as the mark that buttonListener is registered, with
// -1 meaning it is not.
void AshveldScriptingManager::StopInputChecks() {
  if (touchCheckerRoutine.IsRunning() && services.mainLoopUtility) services.mainLoopUtility->StopRoutine(touchCheckerRoutine);
  touchCheckerRoutine = engine::Coroutine();
  if (targetButtonSeconds > 0) {
    if (services.notificationCenter) services.notificationCenter->RemoveListener(GameScriptNotificationKeys::BUTTON_CLICKED, buttonListener);
    targetButtonSeconds = -1.0f;
  }
}

// --- events and globals ----------------------------------------------------------------------

void AshveldScriptingManager::SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) {
  // Scripts get the event before the listeners of ON_SCRIPT_EVENT do.
  ScriptingManager::SendGlobalEvent(pEventName, pArguments);
  if (services.notificationCenter) services.notificationCenter->Notify(ON_SCRIPT_EVENT, pEventName, pArguments);
}

// Gives a new process its host globals; a process whose script is absent or already closed gets
// none.
void AshveldScriptingManager::OnScriptProcessCreated(const std::shared_ptr<CommandExecutor>& pProcessor) {
  const auto& script = pProcessor->ScriptInstance();
  if (!script || script->IsClosed()) return;
  const std::shared_ptr<GameContext>& context = Context();
  pProcessor->SetLuaVariable("GameData", GameScriptHostTypes::MakeGameData(*script, services.gameData));
  pProcessor->SetLuaVariable("ItemUseCase", GameScriptHostTypes::MakeItemUseCases(*script));
  pProcessor->SetLuaVariable("PlayerData",
                             GameScriptHostTypes::MakePlayerData(*script, services.dataCenter.get(),
                                                                 context->Find<IBaseCommandTargets>(),
                                                                 context->Find<ISharedPlayerState>()));
}

// --- user input --------------------------------------------------------------------------------

float AshveldScriptingManager::FixedTime() const {
  const auto& context = Context();
  return context && context->FixedTime ? context->FixedTime() : 0.0f;
}

std::optional<float> AshveldScriptingManager::TouchIdleSeconds() const {
  const auto variables = services.gameData ? services.gameData->GameVariables() : nullptr;
  if (!variables) return std::nullopt;
  try {
    return variables->GetUserInputIdleTouchSeconds();
  } catch (const std::exception&) {
    return std::nullopt;  // missing or not a number: not set
  }
}

float AshveldScriptingManager::ButtonIdleSeconds() const {
  const auto variables = services.gameData ? services.gameData->GameVariables() : nullptr;
  return variables ? variables->GetUserButtonPressIdleSeconds() : -1.0f;  // -1 for a missing or unreadable value
}

// Receives the table the user-input script returns. Functions from an earlier run are discarded
// first, and a key that is not a string is stored under its display text.
void AshveldScriptingManager::OnUserInputsReturned(const lua::LuaRef& pFunctions) {
  userInputFunctionsByName.emplace();
  pFunctions.ForEach([this](const lua::LuaRef& pKey, const lua::LuaRef& pValue) {
    const std::string name = pKey.IsString() ? *pKey.AsString() : pKey.ToDisplayText();
    userInputFunctionsByName->insert_or_assign(name, pValue);
  });
  userInputProcess = GetProcess(USER_INPUTS_SCRIPT);
  const std::optional<float> touchSeconds = TouchIdleSeconds();
  // The IsRunning test keeps a second return of the script from starting a second checker.
  if (touchSeconds && *touchSeconds > 0 && services.mainLoopUtility && !touchCheckerRoutine.IsRunning()) {
    touchCheckerRoutine = services.mainLoopUtility->StartRoutine(TouchChecker());
  }
  // A deadline above zero means the listener is already added, so it is not added twice.
  // FIRST_DEADLINE holds until a press or an idle call computes a new one.
  if (ButtonIdleSeconds() > 0 && targetButtonSeconds <= 0) {
    if (services.notificationCenter) services.notificationCenter->AddListener(GameScriptNotificationKeys::BUTTON_CLICKED, buttonListener);
    targetButtonSeconds = FIRST_DEADLINE;
  }
}

// Does nothing when the script supplied no function of that name or its process is gone. A null
// pArgument calls the function without arguments.
void AshveldScriptingManager::CallUserInput(const char* pName, const std::string* pArgument) {
  if (!userInputFunctionsByName) return;
  auto found = userInputFunctionsByName->find(pName);
  if (found == userInputFunctionsByName->end()) return;
  auto process = userInputProcess.lock();
  if (!process) return;
  // Copied out of the map because the call may run code that resets userInputFunctionsByName,
  // which would invalidate the found entry.
  const lua::LuaRef function = found->second;
  try {
    if (pArgument != nullptr) {
      process->CallFunction(function, *pArgument);
    } else {
      process->CallFunction(function);
    }
  } catch (const lua::LuaScriptError&) {
    // A script error ends that call only.
  }
}

engine::Routine AshveldScriptingManager::TouchChecker() {
  while (true) {
    const float t = FixedTime();
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0)) {
      // With an idle time of 10, a touch at 100 sets the deadline to 110; with no further touch
      // the idle function runs at 110, then about every 10 seconds. While a finger or the mouse
      // button stays down, UserHasTouched is called every frame.
      targetTouchSeconds = t + TouchIdleSeconds().value_or(0.0f);
      CallUserInput(UserHasTouched);
    } else if (userInputFunctionsByName && t >= targetTouchSeconds) {
      targetTouchSeconds = t + TouchIdleSeconds().value_or(0.0f);
      CallUserInput(UserHasBeenIdleName);
    }
    // Skipped while the listener is off, as the deadline is then -1. With an idle time of 30, a
    // press at 100 gives 130, and the first frame past 130 calls the function and moves the
    // deadline on by 30.
    if (targetButtonSeconds > 0 && t > targetButtonSeconds) {
      targetButtonSeconds = t + ButtonIdleSeconds();
      CallUserInput(UserHasButtonIdled);
    }
    co_await engine::WaitForNextFrame{};
  }
}

void AshveldScriptingManager::OnButtonPressed(engine::GameObject* pButton) {
  // Every press pushes the button deadline back, even if the script has no function for presses. A
  // null button is reported with an empty name.
  targetButtonSeconds = FixedTime() + ButtonIdleSeconds();
  const std::string name = pButton != nullptr ? pButton->name() : std::string();
  CallUserInput(UserHasButtonPressed, &name);
}

}  // namespace vyk::quillon
