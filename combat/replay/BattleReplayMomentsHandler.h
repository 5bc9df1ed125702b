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

#include <memory>
#include <string>
#include <vector>

#include "combat/replay/BattleReplayCombatHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class BattleReplayController;
class IGameData;
class IScriptingManager;

class BattleReplayMomentsHandler final : public engine::Component {
 public:
  using EventHandlerWrapper = BattleReplayCombatHandler::EventHandlerWrapper;

  // The base of every key moment.
  class BattleReplayKeyMomentsHandler {
   public:
    virtual ~BattleReplayKeyMomentsHandler() = default;
    void Init(BattleReplayController* pController, std::shared_ptr<IGameData> pGameData,
              std::shared_ptr<IScriptingManager> pScriptingManager);
    // True: the event is consumed, no lower key moment sees it.
    virtual bool TryHandle(const EventHandlerWrapper* pEvent) {
      (void)pEvent;
      return false;
    }

   protected:
    BattleReplayController* controller = nullptr;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IScriptingManager> scriptingManager;
  };

  class NewRoundKeyMoment final : public BattleReplayKeyMomentsHandler {
   public:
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

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  // Weak: the director may go first.
  engine::Ref<BattleReplayController> battleReplayController;
  std::vector<std::unique_ptr<BattleReplayKeyMomentsHandler>> prioritizedKeyMomentHandlers;
  bool enableTaunts = true;
  bool momentInProgress = false;
  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon
