#pragma once
// BattleReplayController: the replay director. It lives in the scene "BattleReplayWorld", loaded
// additively the first time anything asks for it; there is at most one director and everything
// in the replay reaches it through Instance(). It owns the timeline, sets the replay up in one
// frame-stepped routine, publishes the replay's state into the scene's and the HUD's model
// contexts, keeps the playback speed on a speed stack, hands out one seeded generator per purpose
// (channels) and raises the replay's events.
//
// Guarantees:
//   - Repeatable: AsyncSetup creates channels 0 to 4, in this order, each a VykRandom seeded with
//     the next Next() of the generator it was given; the timeline and the probability trees draw
//     from channel 0 only.
//   - The set-up takes the game data, condition evaluator and scripting manager from the service
//     container when it has them (a scripting manager set beforehand stays).
//   - RegisterOnInstanceCreation / RegisterOnLoadComplete run the action at once when the state
//     allows it, else queue it; either starts one scene load when no director exists and none is
//     loading.
//   - A set-up that fails (missing or malformed settings, a failing step) ends the set-up: the
//     failure is written to the error log, LastSetupError names it, OnSetupFailed is raised with
//     it, IsLoading() is false and the load-complete queue is emptied without running. A failed
//     scene load clears the loading state and raises OnSetupFailed the same way, so the next
//     request loads again.
//   - The environment is the set-up data's when given, else the settings' choice for the report;
//     a missing or malformed environment, tile order or tile fails the set-up naming it.
//   - The first tile's camera states give the intro camera: the set-up data's state (forced) when
//     it names one, else one drawn with the engine's general generator (cosmetic: the replay's
//     channels are not touched).
//   - When the set-up has completed, the post-processing on PostFXCamera gets the post-effect
//     setting of the environment's lighting rig (none when the environment has no rig or the
//     rig has no setting, which switches the post-effect off).
//   - Developer key controls exist only in developer builds.
//   - The time scale eases halfway toward the speed stack's speed every frame; when the director
//     is destroyed the stack is emptied and the time scale is 1 again.
//
// Main thread only.

#include <cstdint>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/flow/IIntroSequence.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/BattleReplaySettings.h"
#include "combat/replay/SpeedStack.h"
#include "core/ActionSet.h"
#include "core/IRandom.h"
#include "core/Value.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::engine {
class Camera;
class CameraTargetGroup;
class Transform;
}

namespace vyk::quillon {

class IConditionEvaluator;
class IGameData;
class IScriptingManager;
class ProbabilityTreeExecutor;
class SequenceDriverCollection;
class UIModelContextBase;
class CombatReport;
class BattlefieldEntity;
class BattlefieldManager;
class BattleReplayPostProcessing;
class BattleReplayMomentsHandler;
class BattlefieldCameraController;

// A moment of the combat told to the replay's listeners (the portraits): "AttackEvent" from the
// attacks and skills, "DialogueEvent" from the key moments; the display values of the unit or
// skill with its "level".
struct CombatActionEvent {
  std::string eventType;
  BattlefieldEntity* source = nullptr;
  BattlefieldEntity* target = nullptr;
  library::ValueDictionaryPtr display;
};

class BattleReplayController : public IBattleReplayController {
 public:
  static inline std::string BATTLE_REPLAY_WORLD_SCENENAME = "BattleReplayWorld";
  // The tag of the replay scene's default battlefield camera.
  static constexpr const char* DEFAULT_CAMERA_TAG = "Default";

  struct SetupData {
    std::string environmentName;
    std::string startingIntroCameraSequence;
  };
  struct BattleTeamData {
    int32_t TeamId = 0;
    std::string TeamName;
    int64_t LeaderId = -1;
    std::string TeamColor;
    bool Valid = false;
    library::ValueDictionaryPtr ModelContextData = std::make_shared<library::ValueDictionary>();
  };
  struct RandomChannel {
    static constexpr int32_t TILE_GENERATION_RANDOM = 3;
    static constexpr int32_t PATH_SELECTION_RANDOM = 3;
    static constexpr int32_t MISC_RANDOM = 4;
  };
  using Callback = std::function<void()>;
  using FailureCallback = std::function<void(const std::string&)>;
  using ExecutedAction = library::ActionSet<const BattleReplayCombatHandler::EventHandlerWrapper*>::Action;

  BattleReplayController();
  ~BattleReplayController() override;

  // --- the one director ------------------------------------------------------------------------
  static BattleReplayController* Instance() { return instance; }
  static void RegisterOnInstanceCreation(Callback pAction);
  static void RegisterOnLoadComplete(Callback pAction);
  // Waiters told, once, when the next scene load or set-up fails (with the failure's text).
  static void RegisterOnSetupFailed(FailureCallback pAction);
  // Forgets the queues and the load state (a new engine).
  static void ResetStatics();
  // Registers the scene builder of BATTLE_REPLAY_WORLD_SCENENAME: one object with the timeline
  // and the director, and below it the battlefield (its environment controller and the main path
  // follower that drives the road of tiles), the camera controller's three target groups and
  // the default battlefield camera (tag DEFAULT_CAMERA_TAG) whose one shot looks at all fighters,
  // the close shots (SHOT_CAMERAS_NAME: a camera group around the fighters whose two shaking
  // shots are tagged for deaths and explosions and stay off until such a moment cuts to them),
  // and the audio listener riding with the live camera (AUDIO_LISTENER_NAME); the clash camera's
  // trigger band, the start control and the weather effects of the post-effect camera (below).
  //
  // Its named sequences (Sequences()), each a list of steps on child objects: "Introduction"
  // shows FIGHT_BANNER, grows it in (FIGHT_BANNER_GROW seconds), holds it BANNER_HOLD seconds and
  // hides it; "NewRoundMessage" plays ROUND_BANNER's own sequence, which shows the banner, plays
  // its slide clip (ROUND_BANNER_SLIDE) and hides it; "BattleComplete" sets RESULT_BANNER's
  // animator flag RESULT_FLAG and moves it to its RESULT_SHOWN state; "LeftDialogue" and
  // "RightDialogue" each start their bubble's sequence (LEFT_BUBBLE, RIGHT_BUBBLE: shown for
  // BUBBLE_HOLD seconds) without waiting for it, so a dialogue ends inside its play unless steps
  // are added after it.
  static void RegisterReplayScene();
  static constexpr const char* FIGHT_BANNER = "FightBanner";
  static constexpr float FIGHT_BANNER_GROW = 0.3F;
  static constexpr float BANNER_HOLD = 1.0F;
  static constexpr const char* ROUND_BANNER = "RoundBanner";
  static constexpr const char* ROUND_BANNER_SLIDE = "RoundBannerSlide";
  static constexpr float ROUND_BANNER_SLIDE_LENGTH = 0.8F;
  static constexpr const char* RESULT_BANNER = "ResultBanner";
  static constexpr const char* RESULT_FLAG = "Finished";
  static constexpr const char* RESULT_SHOWN = "Shown";
  static constexpr const char* LEFT_BUBBLE = "LeftDialogueBubble";
  static constexpr const char* RIGHT_BUBBLE = "RightDialogueBubble";
  static constexpr float BUBBLE_HOLD = 1.5F;
  static constexpr const char* SHOT_CAMERAS_NAME = "ShotCameras";
  static constexpr const char* DEATH_SHOT_NAME = "DeathShot";
  static constexpr const char* EXPLOSION_SHOT_NAME = "ExplosionShot";
  static constexpr const char* AUDIO_LISTENER_NAME = "AudioListener";
  // How far the shots stand from the fighters' centre, in units of the group's cloud radius.
  static constexpr float SHOT_DISTANCE = 3.0F;
  // A cut to a close shot (BattleReplayCloseShots on SHOT_CAMERAS_NAME) holds SHOT_HOLD seconds;
  // the blend object SHOT_BLEND_NAME eases the brain into the shot over SHOT_BLEND_IN seconds and,
  // switching itself off when the cut ends, gives the brain its default blend back.
  static constexpr float SHOT_HOLD = 1.5F;
  static constexpr float SHOT_BLEND_IN = 0.4F;
  static constexpr const char* SHOT_BLEND_NAME = "ShotBlend";
  // The clash camera: a trigger band (CLASH_VOLUME_NAME, under the battlefield) across the road
  // between the sides' starting lines; the first fighter in it is filmed by CLASH_SHOT_NAME (tag
  // CLASH_CAMERA_TAG, priority 1) looking at it, for CLASH_SHOT_SECONDS.
  static constexpr const char* CLASH_VOLUME_NAME = "ClashVolume";
  static constexpr const char* CLASH_CAMERA_NAME = "ClashCamera";
  static constexpr const char* CLASH_SHOT_NAME = "ClashShot";
  static constexpr const char* CLASH_CAMERA_TAG = "Clash";
  static constexpr float CLASH_SHOT_SECONDS = 2.5F;
  static constexpr engine::Vector3 CLASH_VOLUME_CENTRE{0.0F, 1.0F, 15.0F};
  static constexpr engine::Vector3 CLASH_VOLUME_SIZE{24.0F, 8.0F, 2.0F};
  static constexpr engine::Vector3 CLASH_SHOT_OFFSET{14.0F, 5.0F, 0.0F};
  // The weather effects under the post-effect camera: rain (with the lightning below it) and the
  // dust cloud whose layers take the environment's dust colour.
  // The start control of an environment that does not start combat by itself:
  // START_COMBAT_CONTROL (the scene events of the replay's load and combat start) with its button
  // START_COMBAT_BUTTON, shown from the load until the combat starts or it is pressed.
  static constexpr const char* START_COMBAT_CONTROL = "StartCombat";
  static constexpr const char* START_COMBAT_BUTTON = "StartCombatButton";
  static constexpr const char* RAIN_EFFECT_NAME = "RainFX";
  static constexpr const char* LIGHTNING_EFFECT_NAME = "LightningFX";
  static constexpr const char* DUST_EFFECT_NAME = "DustFX";
  static constexpr std::array<const char*, 2> DUST_CLOUD_LAYERS{"DustCloud", "DustHaze"};

  // --- IBattleReplayController ------------------------------------------------------------------
  void YieldCombatPlayExecutionStart() override { timeline->YieldCombatPlayExecutionStart(); }
  void RequestCombatPlayExecutionStart() override { timeline->RequestCombatPlayExecutionStart(); }
  bool IsCombatPlaying() const override { return timeline->IsPlaying(); }
  bool IsLoading() const override { return isLoading; }

  // --- set-up -------------------------------------------------------------------------------------
  // The seed of a report's replay: the low 32 bits of the report's seed.
  static int32_t ReplaySeed(int64_t pReportSeed) { return static_cast<int32_t>(static_cast<uint32_t>(pReportSeed)); }
  void Setup(std::shared_ptr<const CombatReport> pReport, std::shared_ptr<library::IRandom> pRandom,
             std::vector<BattleTeamData> pTeams, SetupData pSetupData);
  engine::Routine AsyncSetup(std::shared_ptr<const CombatReport> pReport, std::shared_ptr<library::IRandom> pRandom,
                             std::vector<BattleTeamData> pTeams, SetupData pSetupData);
  void SetScriptingManager(std::shared_ptr<IScriptingManager> pScripting) { scriptingManager = std::move(pScripting); }
  // The probability trees of the replay, drawing on channel 0 (none without game data).
  ProbabilityTreeExecutor* ProbabilityTree() const { return probabilityTree.get(); }
  // Settings used instead of the built-in resource (the developer screen and tests).
  void SetSettingsOverride(std::optional<BattleReplaySettings> pSettings) { settingsOverride = std::move(pSettings); }
  const std::string& LastSetupError() const { return lastSetupError; }
  // The settings of the last set-up (the defaults before one).
  const BattleReplaySettings& Settings() const { return replaySettings; }
  bool IsSetUp() const { return setUp; }

  // --- channels ----------------------------------------------------------------------------------
  library::IRandom& GetRandom(int32_t pChannelId);
  float GetRandom(float pMin, float pMax, int32_t pChannelId);
  int32_t GetRandom(int32_t pMin, int32_t pMax, int32_t pChannelId);

  // --- accessors ---------------------------------------------------------------------------------
  BattleReplayCombatHandler* CombatEventHandler() const { return timeline; }
  // The key moments over the timeline (the round banner, ...); set up with the replay.
  BattleReplayMomentsHandler* MomentsHandler() const { return momentsHandler.Get(); }
  BattlefieldCameraController* CameraController() const { return cameraController.Get(); }
  UIModelContextBase* ModelContext() const { return modelContext; }
  // The replay scene's named sequences ("Introduction" at the combat start, "BattleComplete" at
  // its end).
  SequenceDriverCollection* Sequences() const { return sequences; }
  // Every sequence back at its start.
  void Init();
  UIModelContextBase* GetUIContext() const { return uiContext; }
  // The world camera of the canvas on the HUD context's object; none without a canvas.
  engine::Camera* GetUICamera() const;
  const std::shared_ptr<const CombatReport>& Report() const { return combatReport; }
  // The game data of the set-up (none before it, or without a container that has them).
  const std::shared_ptr<IGameData>& GameData() const { return gameData; }
  // The game data for a director built by code (the set-up takes the container's when none is set).
  void SetGameData(std::shared_ptr<IGameData> pGameData) { gameData = std::move(pGameData); }
  // The condition evaluator of the probability trees for a director built by code (the set-up
  // takes the container's when none is set).
  void SetConditionEvaluator(std::shared_ptr<IConditionEvaluator> pEvaluator) { conditionEvaluator = std::move(pEvaluator); }
  SpeedStack& SpeedController() { return speedController; }
  const std::string& EnvironmentName() const { return environmentName; }
  // The battlefield of the replay scene (none in a scene without one).
  BattlefieldManager* Battlefield() const { return battlefield.Get(); }
  const BattleTeamData* GetTeamData(int32_t pTeamId) const;
  bool IsPaused() const { return paused; }
  bool HasCombatStarted() const { return combatStarted; }

  // --- HUD and speed -----------------------------------------------------------------------------
  void ShowHUD(bool pShow);
  void ToggleHUD();
  void Pause(bool pPaused);
  void ToggleCombatPause() { Pause(!paused); }
  void SetCombatSpeed(float pSpeed);
  void ToggleCombatSpeed();
  void SetUserControlledTimeScale(float pScale) { speedController.Modify("UserControlled", pScale); }
  void SetDebugTimeScale(float pScale);
  void SetDeathTimeScale(float pScale) { speedController.AddSpeedControl("Death", pScale); }
  void RemoveDeathTimeScale() { speedController.RemoveSpeedControl("Death"); }
  void HandleRestartBattlefield();
  static std::string GetTimeStringFormat(float pSeconds);

  // --- cameras -----------------------------------------------------------------------------------
  // Publishes the camera controller's three target groups (all fighters, allies, enemies) and
  // their transforms in the scene context: "CameraEntitiesTargetGroup", "CameraAlliesTargetGroup",
  // "CameraEnemiesTargetGroup" and the same names followed by "Transform" (records holding weak
  // handles: engine::Ref<engine::CameraTargetGroup> and engine::Ref<engine::Transform>). Without a
  // camera controller nothing is written.
  void SetupCameraTargets();

  // --- health ------------------------------------------------------------------------------------
  // The troops left on a side: the sum over the spawned entities of that side (team index 0 the
  // attacker, 1 the defender) of their mercenary's current troop count.
  int64_t CalculateUnitsRemaining(int32_t pTeam) const;
  // Writes "Team1Health"/"Team2Health" into the HUD context, with the percentages against the
  // "TeamNMaxHealth" values when the context holds them (none: the percentage is not written and
  // counts as 1), and sets the scriptable variable "LowestArmyHealthPercent" to the lower one.
  // The attack handler calls it after every hit.
  void UpdateHealthBars();
  static constexpr const char* LOWEST_ARMY_HEALTH_VARIABLE = "LowestArmyHealthPercent";

  // Closes the replay window that holds the director (the nearest window among its ancestors);
  // nothing outside one.
  void Exit();
  // The replay's debug lines, in their colour; off in this build of the director.
  static constexpr bool LOGGING_ENABLED = false;
  // The replay scene is loaded additively in the background.
  static constexpr bool LOAD_ASYNC = true;
  static void Log(const std::string& pText);
  // How the director hands a scene transform to the contexts ("SourceTransform", "TargetTransform"):
  // a record holding a weak handle on it, read back as engine::Ref<engine::Transform>.
  static library::Value TransformValue(engine::Transform* pTransform);
  // "1.5x", "2x": the speed's shortest text form followed by "x".
  static std::string SpeedText(float pSpeed);

  // The camera object that carries the replay's post-processing (set in the scene).
  engine::Ref<engine::GameObject> postFXCamera;
  BattleReplayPostProcessing* PostProcessing() const;

  // --- events ------------------------------------------------------------------------------------
  std::shared_ptr<library::ActionSet<>> OnCombatStart;
  std::shared_ptr<library::ActionSet<>> OnCombatReset;
  std::shared_ptr<library::ActionSet<>> OnCombatComplete;
  std::shared_ptr<library::ActionSet<const BattleReplayCombatHandler::EventHandlerWrapper*>> OnExecuteLog;
  std::shared_ptr<library::ActionSet<std::string>> OnSetupFailed;
  // Raised by the battlefield when its entities have spawned and when one dies.
  std::shared_ptr<library::ActionSet<>> OnEntitySpawnComplete;
  std::shared_ptr<library::ActionSet<BattlefieldEntity*>> OnEntityDeath;
  // Raised by the combat event handlers; the record lives for the call.
  std::shared_ptr<library::ActionSet<const CombatActionEvent*>> OnCombatEvent;

  std::string_view DebugFilter() const override { return "BattleReplay"; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void BuildShotCameras(engine::GameObject* pRoot, engine::CameraTargetGroup* pFighters);
  static void BuildClashCamera(engine::Transform* pField);
  static void BuildWeather(BattleReplayPostProcessing* pPost);
  static void BuildStartControl(engine::GameObject* pRoot);
  static void BuildNamedSequences(engine::GameObject* pRoot);
  void HandleCombatStart();
  void HandleCombatComplete();
  void HandleLogExecution(const BattleReplayCombatHandler::EventHandlerWrapper* pEvent);
  void FailSetup(const std::string& pWhat);
  void SetIntroCamera(const SetupData& pSetupData);
  void HandOverPostFXSetting();
  void SendScriptEvent(const std::string& pName);
  void HandleDeveloperKeys();
  static void LoadReplayScene();
  static void FailWaiters(const std::string& pWhat);

  static inline BattleReplayController* instance = nullptr;
  static inline bool isInstantiating = false;
  static inline bool isLoaded = false;
  static inline std::vector<Callback> runOnLoadCallbacks;
  static inline std::vector<Callback> runOnPostLoadCallbacks;
  static inline std::vector<FailureCallback> runOnFailureCallbacks;
  static inline engine::AsyncOperationPtr loadSceneOperation;

  UIModelContextBase* modelContext = nullptr;
  SequenceDriverCollection* sequences = nullptr;
  UIModelContextBase* uiContext = nullptr;
  BattleReplayCombatHandler* timeline = nullptr;
  engine::Ref<BattleReplayMomentsHandler> momentsHandler;
  engine::Ref<BattlefieldCameraController> cameraController;
  engine::Ref<BattlefieldManager> battlefield;
  std::shared_ptr<const CombatReport> combatReport;
  std::vector<BattleTeamData> teams;
  SpeedStack speedController;
  std::string environmentName;
  float userControlledTimeScale = 1.0f;
  bool paused = false;
  bool combatStarted = false;
  bool isLoading = false;
  bool setUp = false;
  std::string lastSetupError;
  std::shared_ptr<library::IRandom> mainRandom;
  std::map<int32_t, std::shared_ptr<library::IRandom>> randomChannels;
  std::shared_ptr<IScriptingManager> scriptingManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::unique_ptr<ProbabilityTreeExecutor> probabilityTree;
  std::optional<BattleReplaySettings> settingsOverride;
  BattleReplaySettings replaySettings;
  std::array<float, 3> toggleSpeeds{1.0f, 2.0f, 3.0f};
  size_t toggleIndex = 0;
};

}  // namespace vyk::quillon
