#pragma once
// BattlefieldCamera: a group of virtual cameras of the replay scene or of an environment tile,
// with the settings that say when it is switched on. The camera controller keeps the registry of
// battlefield cameras by tag and decides which one is live; this component asks to become live,
// picks one of its virtual cameras and switches it on.
//
// Guarantees:
//   - At creation the services are taken from the game container (when there is one); a camera
//     without entries builds one per virtual camera among its children (EasySetup); still none:
//     its object is deactivated.
//   - When enabled it registers with the director's camera controller at once, or as soon as
//     the director exists; when disabled after that it leaves its event and deactivates; it stays
//     registered until it is destroyed.
//   - TryActivateCamera is refused without a controller or by the controller's rules (see
//     BattlefieldCameraController); granted, it switches on the entry picked for a draw of the
//     engine's uniform value times 100, raises OnCameraActivated and, with an EventDuration above
//     0, deactivates again that many seconds of scaled time later.
//   - PickRandomCameraEntry(r): the only entry; otherwise the first whose ActivationProbability is
//     at least r, else the last (the values are ascending thresholds on a 0 to 100 scale).
//   - A Log camera is switched on one event ahead: when an executed event's next event has its
//     LogType (and its LogSubType, compared ignoring case, when one is set), the camera can be
//     active and its conditions hold on that next event's context.
//   - A Tile camera remembers the environment tile it stands in when it registers and listens
//     to the environment's focus: its own tile focused, it tries to go live when it can be
//     active and its conditions hold on that tile's context; another tile focused while it is
//     on and it has no EventDuration, it deactivates. Without an enclosing tile it ignores focus.
//   - Conditions: none always hold; every one is evaluated (also after a failure); with
//     conditions but no condition evaluator or script table, they do not hold.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/report/CombatLog.h"
#include "core/ActionSet.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"

namespace vyk::engine {
class GameObject;
class VirtualCamera;
}

namespace vyk::quillon {

class BattlefieldCameraController;
class BattlefieldEnvironmentController;
class BattlefieldEnvironmentTile;
class IConditionEvaluator;
class IGameData;
class IScriptTable;
class ISharedConditionScripting;

// The tag by which cameras are registered and compared.
struct BattlefieldCameraTagData {
  std::string ProbabilityTreeRef;
  std::string TagRef;
};

struct BattlefieldCameraData {
  enum class BattlefieldCameraEventType : int32_t {
    DefaultFollowCam = 0,
    Log = 1,
    EffectLog = 2,
    Tile = 3,
    CollisionVolume = 4,
    ScriptableEvent = 5,
  };
  static std::string_view EventTypeName(BattlefieldCameraEventType pType);

  std::shared_ptr<const BattlefieldCameraTagData> TagInfo;
  BattlefieldCameraEventType EventType = BattlefieldCameraEventType::DefaultFollowCam;
  std::vector<std::string> ConditionRefs;
  int32_t EventPriority = 0;
  CombatLogType LogType = CombatLogType::Attack;
  std::string LogSubType;
  // Seconds; 0 or less: the camera stays until something else ends it.
  float EventDuration = 0.0f;
};

class BattlefieldCamera final : public engine::Cloneable<BattlefieldCamera> {
 public:
  using EventType = BattlefieldCameraData::BattlefieldCameraEventType;
  using EventHandlerWrapper = BattleReplayCombatHandler::EventHandlerWrapper;

  struct BattlefieldRandomVirtualCameraEntry {
    float ActivationProbability = 100.0f;
    engine::Ref<engine::VirtualCamera> Camera;
  };

  std::shared_ptr<const BattlefieldCameraData> CamData;
  std::vector<BattlefieldRandomVirtualCameraEntry> Cameras;
  std::shared_ptr<library::ActionSet<>> OnCameraActivated;
  std::shared_ptr<library::ActionSet<>> OnCameraDeactivated;

  BattlefieldCamera();
  // A copy keeps the settings, the services and its entries (pointed at the copied virtual
  // cameras); it registers on its own and starts with no listeners and no active entry.
  BattlefieldCamera(const BattlefieldCamera& pOther);
  ~BattlefieldCamera() override;
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  bool TryActivateCamera();
  void DeactivateCamera();
  bool CanBeActive() const;
  // The context's conditions (ConditionRefs) on a context dictionary.
  bool EvalConditions(const library::ValueDictionaryPtr& pContext);
  engine::VirtualCamera* GetVirtualCamera() const;
  const std::shared_ptr<const BattlefieldCameraData>& GetSettingsData() const { return CamData; }
  void HandleLogExecution(const EventHandlerWrapper* pEvent);
  void HandleTileFocused(BattlefieldEnvironmentTile* pTile, int pIndex);
  // An object entered one of the camera's trigger volumes: when the camera can be active, its
  // conditions hold on that object's context and it goes live, its active shot looks at and/or
  // follows the object, as asked.
  void HandleCollisionVolumeEntry(engine::GameObject* pEntering, bool pDoLookAt, bool pDoFollow);
  // The object left: the camera deactivates when its active shot is on.
  void HandleCollisionVolumeExit();
  BattlefieldEnvironmentTile* ParentTile() const { return cachedParentTile.Get(); }
  bool IsFocusingTile() const { return isFocusingTile; }
  const BattlefieldRandomVirtualCameraEntry* PickRandomCameraEntry(float pDraw) const;
  // The presets, then "Environment", "EventType" and "EventContext" (the event's text form).
  library::ValueDictionaryPtr GetEventContext(const std::string& pEventText, const library::ValueDictionary& pPresets) const;
  void RegisterToCameraController();
  void EasySetup();

  const BattlefieldRandomVirtualCameraEntry* DefaultEntry() const { return Cameras.empty() ? nullptr : &Cameras.front(); }
  const BattlefieldRandomVirtualCameraEntry* ActiveEntry() const {
    return activeEntry < Cameras.size() ? &Cameras[activeEntry] : nullptr;
  }
  BattlefieldCameraController* Controller() const;
  bool IsInit() const { return isInit; }
  // The camera's tag ("" without settings) and priority (0 without settings).
  std::string Tag() const;
  int32_t Priority() const { return CamData ? CamData->EventPriority : 0; }

  // Services, from the game container at creation; settable for tests and scenes.
  std::shared_ptr<IConditionEvaluator> ConditionEvaluator;
  std::shared_ptr<ISharedConditionScripting> ScriptTables;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SubscribeListener();
  void UnsubscribeListener();

  static constexpr size_t NO_ENTRY = static_cast<size_t>(-1);
  size_t activeEntry = NO_ENTRY;
  engine::Ref<BattlefieldCameraController> controller;
  bool isInit = false;
  bool listening = false;
  bool isFocusingTile = false;
  engine::Ref<BattlefieldEnvironmentTile> cachedParentTile;
  engine::Ref<BattlefieldEnvironmentController> focusSource;
};

// A trigger volume of the battlefield that switches its camera on when a fighter enters it. The
// trigger collider on its object (a trigger box or sphere of the physics layer) tells it which
// sphere entered or left; only objects carrying a BattlefieldCollisionSender count.
class BattlefieldCameraTriggerVolume final : public engine::Cloneable<BattlefieldCameraTriggerVolume>,
                                             public engine::ITriggerListener {
 public:
  BattlefieldCameraTriggerVolume() = default;
  // A copy has not run yet; its camera is the copy's own when the original's lay in the copied subtree.
  BattlefieldCameraTriggerVolume(const BattlefieldCameraTriggerVolume& pOther)
      : Cloneable(pOther),
        engine::ITriggerListener(pOther),
        CameraContainer(pOther.CameraContainer),
        DoAssignIncomingTransformAsLookAt(pOther.DoAssignIncomingTransformAsLookAt),
        DoAssignIncomingTransformAsFollow(pOther.DoAssignIncomingTransformAsFollow),
        DoOnceOnly(pOther.DoOnceOnly) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(CameraContainer, pMap); }

  // The camera it drives (none: the first battlefield camera among its children, found at start).
  engine::Ref<BattlefieldCamera> CameraContainer;
  bool DoAssignIncomingTransformAsLookAt = false;
  bool DoAssignIncomingTransformAsFollow = false;
  bool DoOnceOnly = false;

  void OnTriggerEnter(engine::GameObject* pOther);
  void OnTriggerExit(engine::GameObject* pOther);
  void OnTriggerEnter(engine::SphereCollider* pOther) override;
  void OnTriggerExit(engine::SphereCollider* pOther) override;
  bool DidRun() const { return didRun; }

 protected:
  void Awake() override;

 private:
  bool didRun = false;
};

}  // namespace vyk::quillon
