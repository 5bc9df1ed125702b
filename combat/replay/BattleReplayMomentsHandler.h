#pragma once
// BattleReplayMomentsHandler: the replay's key moments, the dramatic beats laid over the combat
// timeline. Each executed log event of the director's OnExecuteLog is offered to the key moments
// in their priority order until one consumes it (TryHandle answers true).
//
//   - NewRoundKeyMoment: at a Round log whose sub type is "Start", the HUD's "HudMessage" becomes
//     the upper-case "ROUND" text with "{index}" replaced by the round (the log's value in its
//     shortest form), "RoundNumber" the round as a double, the sequence "NewRoundMessage" plays
//     (the current one is not skipped) and, with a scripting manager, the global script event
//     "battlereplay_new_round" is sent without parameters. It never consumes the event.
//   - SlowMotionDeathKeyMoment: on the event before a death (once per dying fighter), the scene
//     context's "DeathCameraTarget" becomes the dying fighter's main vehicle and the beat pauses the
//     timeline around the scene's "PreEntityDeath" sequence, lets the death execute, then plays
//     "PostEntityDeath" paused, and writes "BattleReplayState" "Default" (more than one fighter
//     alive) or "Done". It consumes the event.
//   - TurretKeyMoment: on the event before a turret's attack, "SpecialProjectileObject" and
//     "SpecialProjectileTargetObject" become the target's main vehicle, "BattleReplayState" becomes
//     "Special_Slowmotion" around "PreSpecialSequence", the started event's delta, and
//     "PostSpecialSequence", then "Default" or "Done". While it runs it consumes every event.
//   - SpecialProjectileKeyMoment: an Action whose status effect names a display package with a
//     "ProjectileReference" package holding "CameraState", "IntroSequence" and "OutroSequence":
//     the two projectile keys become the target's main vehicle, "BattleReplayState" the camera
//     state around the two sequences and the event's delta, then "Default" or "Done". It never
//     consumes the starting event (the taunts still see it), and consumes every event while it runs.
//     The turret and special-projectile beats do not pause the timeline.
//   - The taunt moments (DeathTauntKeyMoment, then AttackTauntKeyMoment) play short dialogues
//     between two fighters. Each follows the Round logs on its own (a "Start" switches it on, an
//     "End" off) and plays only while it and the handler's taunt switch are on:
//       death taunt: after a Death the one who died speaks ("TauntKilled", to its killer); before
//       a Death the killer speaks ("TauntKill", to the one dying);
//       attack taunt: before an Attack the attacker speaks ("TauntAttack", to its target); else
//       after an Attack the one attacked speaks ("TauntAttacked", to the attacker). An attack
//       taunt that draws no line declines the event without trying the second case.
//     A dialogue's lines come from the probability tree that the talker's display package names
//     under the dialogue id, drawn with {"source": talker, "target": other party} (mercenary
//     script tables of the shared script) as the context; each "DisplayPackage" draw naming a
//     package with entries is a line. PlayDialogue pauses the timeline, waits DialogueDelay, and
//     per line tells the director's OnCombatEvent listeners a "DialogueEvent" from the talker's
//     entity to the other party's with the talker's package overlaid by the line's, plays the
//     talker's "Dialogue" sequence and waits DialogueTime; then it releases its pause. Dialogues
//     are not tracked: each holds and releases its own pause.
//   - The taunt switch (SetTauntsEnabled, on at construction) and the moment-in-progress flag are
//     the handler's; the script command that switches taunts reaches them through the director.
//   - TryInjectDialogue(package, type) plays a one-off dialogue (the battlefield's collision
//     recipients ask for it): refused with taunts off, without a director, for a package that is
//     unknown or empty, while the scene's "LeftDialogue" or "RightDialogue" sequence runs, and when
//     the scene has no sequence of the asked type (nothing would release the pause). Otherwise the
//     package's entries go into the director's UI context, the timeline pauses, the sequence
//     plays (the current one is not skipped) and its completion releases the pause once (the
//     release is registered before the play, so a sequence that ends at once releases too).
//
// Setup (director, game data, scripting manager) runs to its end in its first step; Dispose
// leaves the director's OnExecuteLog again (the director calls it when it goes).
//
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/replay/BattleReplayCombatHandler.h"
#include "records/DisplayPackageData.h"
#include "scripting/lua/LuaInterpreter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class BattleReplayController;
class IGameData;
class IScriptingManager;
class ISharedScriptingManager;

class BattleReplayMomentsHandler final : public engine::Component {
 public:
  using EventHandlerWrapper = BattleReplayCombatHandler::EventHandlerWrapper;

  // The base of every key moment.
  class BattleReplayKeyMomentsHandler {
   public:
    explicit BattleReplayKeyMomentsHandler(BattleReplayMomentsHandler* pOwner = nullptr) : owner(pOwner) {}
    virtual ~BattleReplayKeyMomentsHandler() = default;
    void Init(BattleReplayController* pController, std::shared_ptr<IGameData> pGameData,
              std::shared_ptr<IScriptingManager> pScriptingManager);
    // True: the event is consumed, no lower key moment sees it.
    virtual bool TryHandle(const EventHandlerWrapper* pEvent) {
      (void)pEvent;
      return false;
    }

   protected:
    // The handler that holds the moment (none for a moment made alone).
    BattleReplayMomentsHandler* owner = nullptr;
    BattleReplayController* controller = nullptr;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IScriptingManager> scriptingManager;
  };

  // One line of a taunt dialogue.
  struct DialogueSequenceData {
    // LEFT_DIALOGUE_SEQUENCE for a talker without an entity or of team 1, else
    // RIGHT_DIALOGUE_SEQUENCE (recorded with the line; playing it does not read it).
    std::string sequenceDriver;
    data::DisplayPackageData defaultDisplayPackage;
    data::DisplayPackageData dialogueDisplayPackage;
  };
  // The values a dialogue's probability tree is drawn with: tables of the shared script.
  using DialogueContext = std::map<std::string, lua::LuaRef>;

  class TauntBattleReplayKeyMoment : public BattleReplayKeyMomentsHandler {
   public:
    using BattleReplayKeyMomentsHandler::BattleReplayKeyMomentsHandler;
    static constexpr const char* DIALOGUE_DRAW_TYPE = "DisplayPackage";
    static constexpr const char* DIALOGUE_EVENT = "DialogueEvent";
    static constexpr const char* TALKER_SEQUENCE = "Dialogue";

    // Appends the lines of dialogue pDialogueId of pTalker to pLines.
    void BuildDialogueSequence(std::vector<DialogueSequenceData>& pLines, const std::string& pDialogueId,
                               const SimMercenary& pTalker, const DialogueContext& pContext);
    // Plays the lines; runs on the director.
    engine::Routine PlayDialogue(std::optional<SimMercenary> pTalker, std::optional<SimMercenary> pOtherParty,
                                 std::vector<DialogueSequenceData> pLines);
    bool TauntsEnabled() const { return tauntsEnabled; }

   protected:
    // Follows the Round logs; true when a taunt may start.
    bool PassesGates(const EventHandlerWrapper* pEvent);
    // Builds the dialogue of pTalker to pOtherParty and starts it; false when it has no line.
    bool TryStartDialogue(const std::optional<SimMercenary>& pTalker, const std::optional<SimMercenary>& pOtherParty,
                          const std::string& pDialogueId);
    DialogueContext MakeContext(const std::optional<SimMercenary>& pTalker, const std::optional<SimMercenary>& pOtherParty) const;

   private:
    bool tauntsEnabled = false;
  };

  class DeathTauntKeyMoment final : public TauntBattleReplayKeyMoment {
   public:
    using TauntBattleReplayKeyMoment::TauntBattleReplayKeyMoment;
    static constexpr const char* KILLED_DIALOGUE = "TauntKilled";
    static constexpr const char* KILL_DIALOGUE = "TauntKill";
    bool TryHandle(const EventHandlerWrapper* pEvent) override;
  };

  class AttackTauntKeyMoment final : public TauntBattleReplayKeyMoment {
   public:
    using TauntBattleReplayKeyMoment::TauntBattleReplayKeyMoment;
    static constexpr const char* ATTACK_DIALOGUE = "TauntAttack";
    static constexpr const char* ATTACKED_DIALOGUE = "TauntAttacked";
    bool TryHandle(const EventHandlerWrapper* pEvent) override;
  };

  class SlowMotionDeathKeyMoment final : public BattleReplayKeyMomentsHandler {
   public:
    using BattleReplayKeyMomentsHandler::BattleReplayKeyMomentsHandler;
    static constexpr const char* PRE_DEATH_SEQUENCE = "PreEntityDeath";
    static constexpr const char* POST_DEATH_SEQUENCE = "PostEntityDeath";
    bool TryHandle(const EventHandlerWrapper* pEvent) override;
    engine::Routine PlaySlowMotionDeath();
    const std::vector<int32_t>& DeathLog() const { return deathLog; }
    bool IsPending() const { return pending; }

   private:
    std::vector<int32_t> deathLog;
    bool pending = false;
    CombatLogType current = CombatLogType::Attack;
  };

  class TurretKeyMoment final : public BattleReplayKeyMomentsHandler {
   public:
    using BattleReplayKeyMomentsHandler::BattleReplayKeyMomentsHandler;
    static constexpr const char* TURRET_REFERENCE = "turret";
    static constexpr const char* PRE_SEQUENCE = "PreSpecialSequence";
    static constexpr const char* POST_SEQUENCE = "PostSpecialSequence";
    bool TryHandle(const EventHandlerWrapper* pEvent) override;
    engine::Routine PlaySlowMotionDeath(float pDelay);
    bool IsPending() const { return pending; }

   private:
    bool pending = false;
    const EventHandlerWrapper* current = nullptr;
  };

  class SpecialProjectileKeyMoment final : public BattleReplayKeyMomentsHandler {
   public:
    using BattleReplayKeyMomentsHandler::BattleReplayKeyMomentsHandler;
    bool TryHandle(const EventHandlerWrapper* pEvent) override;
    engine::Routine PlaySlowMotionDeath(std::string pCameraState, std::string pIntroSequence, std::string pOutroSequence,
                                        float pDelay);
    bool IsPending() const { return pending; }

   private:
    bool pending = false;
    const EventHandlerWrapper* current = nullptr;
  };

  class NewRoundKeyMoment final : public BattleReplayKeyMomentsHandler {
   public:
    using BattleReplayKeyMomentsHandler::BattleReplayKeyMomentsHandler;
    static constexpr const char* ROUND_TEXT_ID = "ROUND";
    static constexpr const char* NEW_ROUND_SEQUENCE = "NewRoundMessage";
    static constexpr const char* NEW_ROUND_SCRIPT_EVENT = "battlereplay_new_round";
    bool TryHandle(const EventHandlerWrapper* pEvent) override;
  };

  BattleReplayMomentsHandler();
  ~BattleReplayMomentsHandler() override;

  engine::Routine Setup(BattleReplayController* pController, std::shared_ptr<IGameData> pGameData,
                        std::shared_ptr<IScriptingManager> pScriptingManager);
  void Dispose();
  void HandleLogExecution(const EventHandlerWrapper* pEvent);

  static constexpr const char* LEFT_DIALOGUE_SEQUENCE = "LeftDialogue";
  static constexpr const char* RIGHT_DIALOGUE_SEQUENCE = "RightDialogue";
  bool TryInjectDialogue(const std::string& pDisplayPackageName, const std::string& pDialogueType = RIGHT_DIALOGUE_SEQUENCE);

  void SetTauntsEnabled(bool pEnabled) { enableTaunts = pEnabled; }
  bool AreTauntsEnabled() const { return enableTaunts; }
  bool IsMomentInProgress() const { return momentInProgress; }
  void SetMomentInProgress(bool pInProgress) { momentInProgress = pInProgress; }

  const std::vector<std::unique_ptr<BattleReplayKeyMomentsHandler>>& PrioritizedKeyMomentHandlers() const {
    return prioritizedKeyMomentHandlers;
  }

  // The shared script whose tables the dialogues are drawn with; Setup takes the container's
  // when none is set. Held weakly: the script goes with its container.
  void SetSharedScripting(const std::shared_ptr<ISharedScriptingManager>& pScripting) { sharedScripting = pScripting; }
  std::shared_ptr<ISharedScriptingManager> SharedScripting() const { return sharedScripting.lock(); }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  // Weak: the director may go first.
  engine::Ref<BattleReplayController> battleReplayController;
  std::vector<std::unique_ptr<BattleReplayKeyMomentsHandler>> prioritizedKeyMomentHandlers;
  bool enableTaunts = true;
  bool momentInProgress = false;
  std::shared_ptr<IGameData> gameData;
  std::weak_ptr<ISharedScriptingManager> sharedScripting;
};

}  // namespace vyk::quillon
