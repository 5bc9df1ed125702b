/*
 * Receives each log entry the replay director executes and offers it to a ranked list of key
 * moments, which can turn it into a HUD message, a slow-motion sequence or a taunt. A moment that
 * returns true ends the walk for that entry, while false passes it on. Longer moments run as
 * coroutines on the director and tell the handler when they begin and end. They reach director and
 * handler through checked handles, since either may go away during a wait. Setup comes first: it
 * gives the moments their controller and subscribes the handler.
 */
#include "combat/replay/BattleReplayMomentsHandler.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "app/services/IScriptingManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/WorldEntity.h"
#include "combat/report/CombatLog.h"
#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "core/Utf16.h"
#include "core/Value.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "platform/engine/GameObject.h"
#include "records/StringUtil.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "scripting/shared/LuaDataExtensions.h"
#include "scripting/shared/SharedConditionScripting.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon {

namespace {

constexpr const char* ROUND_START_SUBTYPE = "Start";
constexpr const char* ROUND_END_SUBTYPE = "End";

// Accepts a missing event or log, so callers can pass an entry's prev or next directly, even at
// either end of the log.
bool IsLogOfType(const BattleReplayMomentsHandler::EventHandlerWrapper* pEvent, CombatLogType pType) {
  return pEvent != nullptr && pEvent->log != nullptr && pEvent->log->LogType() == pType;
}

// The result is a reference, so the empty answer must be a static object that outlives the call.
// Otherwise it refers into the event's own target list and lasts no longer than that.
const std::optional<SimMercenary>& FirstTarget(const BattleReplayMomentsHandler::EventHandlerWrapper& pEvent) {
  static const std::optional<SimMercenary> none;
  return pEvent.targets.empty() ? none : pEvent.targets.front();
}

// A missing director, battlefield or fighter gives null just as an unknown fighter may, so callers
// have one result to test.
BattlefieldEntity* EntityOf(BattleReplayController* pDirector, const std::optional<SimMercenary>& pMercenary) {
  BattlefieldManager* field = pDirector ? pDirector->Battlefield() : nullptr;
  return field != nullptr && pMercenary ? field->GetEntityObject(pMercenary->uniqueId) : nullptr;
}

// Null entries are skipped and existing keys overwritten, so the package copied last wins: {a: 1,
// b: 2} followed by {b: 3} leaves {a: 1, b: 3}.
void CopyEntries(const data::DisplayPackageData& pPackage, library::ValueDictionary& pTarget) {
  for (const auto& [key, value] : pPackage.contents) {
    if (value) pTarget.insert_or_assign(std::string(key), library::Value(*value));
  }
}

constexpr const char* STATE_KEY = "BattleReplayState";
constexpr const char* SPECIAL_SLOW_MOTION_STATE = "Special_Slowmotion";
constexpr const char* DEATH_CAMERA_TARGET_KEY = "DeathCameraTarget";
constexpr const char* SPECIAL_PROJECTILE_KEY = "SpecialProjectileObject";
constexpr const char* SPECIAL_PROJECTILE_TARGET_KEY = "SpecialProjectileTargetObject";

// The transform of a fighter's main vehicle (none without entity or vehicle).
engine::Transform* MainVehicleOf(BattleReplayController* pDirector, const std::optional<SimMercenary>& pMercenary) {
  BattlefieldEntity* entity = EntityOf(pDirector, pMercenary);
  engine::GameObject* vehicle = entity ? entity->GetMainVehicle() : nullptr;
  return vehicle ? vehicle->transform() : nullptr;
}

void WriteSceneValue(BattleReplayController* pDirector, const char* pKey, library::Value pValue) {
  if (UIModelContextBase* scene = pDirector ? pDirector->ModelContext() : nullptr) scene->SetValue(pKey, std::move(pValue));
}

// "Default" while more than one fighter stands, else "Done".
std::string StateAfterMoment(BattleReplayController* pDirector) {
  // The count stays 0 without a director or battlefield, which gives "Done" just as a single
  // survivor does; two survivors give "Default".
  int alive = 0;
  if (BattlefieldManager* field = pDirector ? pDirector->Battlefield() : nullptr) {
    for (const BattlefieldEntity* entity : field->GetEntities()) {
      if (entity != nullptr && entity->IsAlive()) ++alive;
    }
  }
  return alive > 1 ? "Default" : "Done";
}

// Plays a sequence of the director's scene, skipping the current one, and waits while it runs.
engine::Routine PlayAndWait(engine::Ref<BattleReplayController> pDirector, std::string pName) {
  // Both parameters are taken by value, so the coroutine owns its copies across the waits.
  BattleReplayController* director = pDirector.Get();
  SequenceDriverCollection* sequences = director ? director->Sequences() : nullptr;
  if (sequences == nullptr) co_return;
  // The driver is read through its handle again each frame, so one that is destroyed in mid-play
  // ends the wait just as a finished one does.
  const engine::Ref<SequenceDriver> driver(sequences->PlaySequence(pName, true));
  while (driver.Get() != nullptr && driver->IsRunning()) co_await engine::WaitForNextFrame{};
}

// Looks the timeline up on each call, because the director may have gone during a wait; then there
// is nothing left to pause or release.
void PauseTimeline(const engine::Ref<BattleReplayController>& pDirector, bool pPaused) {
  BattleReplayController* director = pDirector.Get();
  if (BattleReplayCombatHandler* timeline = director ? director->CombatEventHandler() : nullptr) {
    timeline->PauseExecution(pPaused);
  }
}

}  // namespace

// Setup calls this for each moment, so a repeated Setup rebinds them all. A null controller is
// accepted, and the moments test for it before use.
void BattleReplayMomentsHandler::BattleReplayKeyMomentsHandler::Init(BattleReplayController* pController,
                                                                     std::shared_ptr<IGameData> pGameData,
                                                                     std::shared_ptr<IScriptingManager> pScriptingManager) {
  controller = pController;
  gameData = std::move(pGameData);
  scriptingManager = std::move(pScriptingManager);
}

bool BattleReplayMomentsHandler::NewRoundKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  const CombatLog* log = pEvent ? pEvent->log : nullptr;
  // An entry without a subtype compares unequal to "Start" and is declined together with the
  // round's end.
  if (log == nullptr || log->LogType() != CombatLogType::Round || log->SubType() != ROUND_START_SUBTYPE) return false;
  if (controller != nullptr) {
    if (UIModelContextBase* hud = controller->GetUIContext()) {
      const std::string round = library::StringFormat::ToString(log->Value());
      // For a log value of 3, "{index}" is replaced by "3" first and the whole message is
      // upper-cased afterwards; RoundNumber gets the value unformatted.
      hud->SetValue("HudMessage",
                    library::Value(library::ToUpperInvariant(GameText::GetSubstitution(ROUND_TEXT_ID, {"{index}"}, {round}))));
      hud->SetValue("RoundNumber", library::Value(log->Value()));
    }
    if (SequenceDriverCollection* sequences = controller->Sequences()) sequences->PlaySequence(NEW_ROUND_SEQUENCE, false);
  }
  // Sent outside the controller test, so scripts hear of the round even when there is no HUD or
  // sequence to show it.
  if (scriptingManager) scriptingManager->SendGlobalEvent(NEW_ROUND_SCRIPT_EVENT, {});
  // The lower key moments see the round too.
  return false;
}

// --- slow-motion death, turret, special projectile -----------------------------------------------

bool BattleReplayMomentsHandler::SlowMotionDeathKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  if (pEvent == nullptr || pEvent->log == nullptr) return false;
  // Recorded for entries this moment declines as well: the running coroutine polls it to learn
  // when the death entry itself has been executed.
  current = pEvent->log->LogType();
  // The trigger is the entry just before the death. Looking one ahead lets the lead-in sequence
  // play before the kill does.
  const EventHandlerWrapper* death = pEvent->next;
  // While one death is being played, another is declined without being added to deathLog.
  if (!IsLogOfType(death, CombatLogType::Death) || pending) return false;
  if (!death->source) return false;
  const int32_t dying = static_cast<int32_t>(death->source->uniqueId);
  // A fighter gets one slow-motion death at most: an id already in the list is declined, and the
  // entry goes on to the lower moments.
  if (std::find(deathLog.begin(), deathLog.end(), dying) != deathLog.end()) return false;
  if (deathLog.empty()) deathLog.reserve(16);
  deathLog.push_back(dying);
  // The death is already recorded here, and the entry is claimed although no sequence plays.
  if (death->targets.empty()) return true;
  // Written before the routine starts, so the camera target is in the scene by the time the first
  // sequence plays. In a death entry the source is the fighter who dies.
  WriteSceneValue(controller, DEATH_CAMERA_TARGET_KEY, BattleReplayController::TransformValue(MainVehicleOf(controller, death->source)));
  if (controller == nullptr) return true;
  // Set before the start, so the flag already holds if the routine's first steps run inside
  // StartCoroutine.
  pending = true;
  controller->StartCoroutine(PlaySlowMotionDeath());
  return true;
}

// Plays in two halves around the death entry. The timeline is paused for the lead-in, released
// until TryHandle records a Death, then paused again for the closing sequence. The release in the
// middle is essential, because a paused timeline would not deliver the entry the loop waits for.
// With Attack then Death in the log, Attack starts the routine and leaves current at Attack; once
// the timeline resumes, Death arrives, current changes and the loop ends.
engine::Routine BattleReplayMomentsHandler::SlowMotionDeathKeyMoment::PlaySlowMotionDeath() {
  const engine::Ref<BattleReplayController> director(controller);
  const engine::Ref<BattleReplayMomentsHandler> handler(owner);
  // The moment lives in its handler: once the handler is gone nothing of it is touched.
  const auto live = [&handler, this] { return owner == nullptr || handler.Get() != nullptr; };
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(true);
  PauseTimeline(director, true);
  co_await PlayAndWait(director, PRE_DEATH_SEQUENCE);
  PauseTimeline(director, false);
  while (live() && current != CombatLogType::Death) co_await engine::WaitForNextFrame{};
  // current and pending are members of the moment, so without a live handler the routine must stop
  // here. The timeline was released before the loop and needs nothing more.
  if (!live()) co_return;
  PauseTimeline(director, true);
  co_await PlayAndWait(director, POST_DEATH_SEQUENCE);
  // The state is settled while the timeline is still paused, so it is in place before the next
  // entry executes.
  WriteSceneValue(director.Get(), STATE_KEY, library::Value(StateAfterMoment(director.Get())));
  // Comes before the liveness test on purpose: the director can outlive the handler, and its
  // timeline must not stay paused.
  PauseTimeline(director, false);
  if (!live()) co_return;
  pending = false;
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(false);
}

bool BattleReplayMomentsHandler::TurretKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  // Claims each entry that arrives while the turret moment plays, which keeps the special
  // projectile and the taunts quiet until the routine clears the flag.
  if (pending) return true;
  current = pEvent;
  // Looks one entry ahead, as the slow-motion death does, so that the first sequence can start
  // before the shot.
  const EventHandlerWrapper* attack = pEvent ? pEvent->next : nullptr;
  if (!IsLogOfType(attack, CombatLogType::Attack) || attack->targets.empty() || !attack->source) return false;
  // Unit ids are compared with the hash of a reference name, so the turret is recognised without a
  // lookup in the game data.
  if (attack->source->unit.unitId != StringUtil::GetStringHash(TURRET_REFERENCE)) return false;
  if (engine::Transform* target = MainVehicleOf(controller, FirstTarget(*attack))) {
    WriteSceneValue(controller, SPECIAL_PROJECTILE_KEY, BattleReplayController::TransformValue(target));
    WriteSceneValue(controller, SPECIAL_PROJECTILE_TARGET_KEY, BattleReplayController::TransformValue(target));
  }
  if (controller == nullptr) return false;
  pending = true;
  // The triggering entry's deltaTime becomes the wait between the two sequences: with 0.8, the
  // second one starts 0.8 seconds after the first has ended.
  controller->StartCoroutine(PlaySlowMotionDeath(pEvent->deltaTime));
  return true;
}

// Unlike the slow-motion death, this routine leaves the timeline running, so log entries go on
// executing while its sequences play.
engine::Routine BattleReplayMomentsHandler::TurretKeyMoment::PlaySlowMotionDeath(float pDelay) {
  const engine::Ref<BattleReplayController> director(controller);
  const engine::Ref<BattleReplayMomentsHandler> handler(owner);
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(true);
  WriteSceneValue(director.Get(), STATE_KEY, library::Value(SPECIAL_SLOW_MOTION_STATE));
  co_await PlayAndWait(director, PRE_SEQUENCE);
  co_await engine::WaitForSeconds{pDelay};
  co_await PlayAndWait(director, POST_SEQUENCE);
  WriteSceneValue(director.Get(), STATE_KEY, library::Value(StateAfterMoment(director.Get())));
  // An owner whose handle is empty means that the handler, and this moment with it, is gone, so
  // pending may not be written. A moment made without an owner has no such handler and carries on.
  if (owner != nullptr && handler.Get() == nullptr) co_return;
  pending = false;
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(false);
}

bool BattleReplayMomentsHandler::SpecialProjectileKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  if (pending) return true;
  current = pEvent;
  // Reacts to the action entry itself rather than the one ahead. The type test comes first because
  // it also rules out a null pEvent for the tests after it.
  if (!IsLogOfType(pEvent, CombatLogType::Action) || !pEvent->source || pEvent->targets.empty()) return false;
  engine::Transform* target = MainVehicleOf(controller, FirstTarget(*pEvent));
  if (target == nullptr) return false;
  const std::shared_ptr<const CombatLog::Status>& status = pEvent->log->Context();
  // The sequences are found in two steps: the effect's reference names a display package, and that
  // package's ProjectileReference names a second one holding CameraState, IntroSequence and
  // OutroSequence. A gap at any step declines the entry, so ordinary effects pass through here
  // without a moment.
  if (!status || !status->effectData || !status->effectData->Reference || status->effectData->Reference->empty()) return false;
  // Game data given to Init takes precedence; the director's own is the fallback.
  const std::shared_ptr<IGameData> data = gameData ? gameData : controller ? controller->GameData() : nullptr;
  const auto packages = data ? data->DisplayPackages() : nullptr;
  if (!packages) return false;
  // The lookup yields a reference, so there is no null to test; empty contents are what marks a
  // package as unusable.
  const data::DisplayPackageData& effectPackage = packages->GetFromName(*status->effectData->Reference);
  std::string projectileReference;
  if (effectPackage.contents.empty() || !effectPackage.TryGet("ProjectileReference", projectileReference) ||
      projectileReference.empty()) {
    return false;
  }
  const data::DisplayPackageData& projectile = packages->GetFromName(projectileReference);
  std::string cameraState, intro, outro;
  if (projectile.contents.empty() || !projectile.TryGet("CameraState", cameraState) || !projectile.TryGet("IntroSequence", intro) ||
      !projectile.TryGet("OutroSequence", outro)) {
    return false;
  }
  // Nothing is written until the lookups have succeeded, so a declined entry leaves the scene
  // values as they were.
  WriteSceneValue(controller, SPECIAL_PROJECTILE_KEY, BattleReplayController::TransformValue(target));
  WriteSceneValue(controller, SPECIAL_PROJECTILE_TARGET_KEY, BattleReplayController::TransformValue(target));
  if (controller == nullptr) return false;
  pending = true;
  // The names are moved into the coroutine's by-value parameters, since these locals end with this
  // call while the routine may still be waiting.
  controller->StartCoroutine(PlaySlowMotionDeath(std::move(cameraState), std::move(intro), std::move(outro), pEvent->deltaTime));
  // The taunts see the same event.
  return false;
}

// Follows the same steps as the turret routine, with the camera state and both sequence names
// coming from the projectile's package. The timeline is not paused here either.
engine::Routine BattleReplayMomentsHandler::SpecialProjectileKeyMoment::PlaySlowMotionDeath(std::string pCameraState,
                                                                                            std::string pIntroSequence,
                                                                                            std::string pOutroSequence,
                                                                                            float pDelay) {
  const engine::Ref<BattleReplayController> director(controller);
  const engine::Ref<BattleReplayMomentsHandler> handler(owner);
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(true);
  WriteSceneValue(director.Get(), STATE_KEY, library::Value(pCameraState));
  co_await PlayAndWait(director, pIntroSequence);
  co_await engine::WaitForSeconds{pDelay};
  co_await PlayAndWait(director, pOutroSequence);
  WriteSceneValue(director.Get(), STATE_KEY, library::Value(StateAfterMoment(director.Get())));
  if (owner != nullptr && handler.Get() == nullptr) co_return;
  // Until this is cleared TryHandle claims each entry it is offered, so the taunts get none after
  // the one that started the moment.
  pending = false;
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(false);
}

// --- taunts ---------------------------------------------------------------------------------------

bool BattleReplayMomentsHandler::TauntBattleReplayKeyMoment::PassesGates(const EventHandlerWrapper* pEvent) {
  // The flag is updated before either gate is tested, so rounds are tracked even while the handler
  // has taunts switched off. A Start entry can itself pass, because it sets the flag first; an End
  // entry is itself refused.
  if (IsLogOfType(pEvent, CombatLogType::Round) && pEvent->log->SubType()) {
    if (*pEvent->log->SubType() == ROUND_START_SUBTYPE) tauntsEnabled = true;
    if (*pEvent->log->SubType() == ROUND_END_SUBTYPE) tauntsEnabled = false;
  }
  return tauntsEnabled && owner != nullptr && owner->AreTauntsEnabled();
}

BattleReplayMomentsHandler::DialogueContext BattleReplayMomentsHandler::TauntBattleReplayKeyMoment::MakeContext(
    const std::optional<SimMercenary>& pTalker, const std::optional<SimMercenary>& pOtherParty) const {
  DialogueContext context;
  const auto scripting = owner ? owner->SharedScripting() : nullptr;
  const auto script = scripting ? scripting->GetActiveScript() : nullptr;
  // Without an open script the context stays empty, and the probability tree is then drawn without
  // a table instead of the taunt being dropped.
  if (!script || script->IsClosed()) return context;
  if (pTalker) context.emplace("source", LuaDataExtensions::ToLua(*pTalker, *script));
  if (pOtherParty) context.emplace("target", LuaDataExtensions::ToLua(*pOtherParty, *script));
  return context;
}

void BattleReplayMomentsHandler::TauntBattleReplayKeyMoment::BuildDialogueSequence(std::vector<DialogueSequenceData>& pLines,
                                                                                  const std::string& pDialogueId,
                                                                                  const SimMercenary& pTalker,
                                                                                  const DialogueContext& pContext) {
  const std::shared_ptr<IGameData> data = gameData ? gameData : controller ? controller->GameData() : nullptr;
  const auto mercenaries = data ? data->Mercenaries() : nullptr;
  const auto packages = data ? data->DisplayPackages() : nullptr;
  ProbabilityTreeExecutor* trees = controller ? controller->ProbabilityTree() : nullptr;
  // Each early return leaves pLines as it was, which TryStartDialogue reads as nothing to say.
  if (!mercenaries || !packages || trees == nullptr) return;
  const data::MercenaryData* row = mercenaries->GetMercenaryFromId(pTalker.mercenaryId);
  if (row == nullptr || !row->DisplayPackage) return;
  const data::DisplayPackageData& talkerPackage = *row->DisplayPackage;
  std::string tree;
  // The dialogue id is a key in the talker's display package and its value names the probability
  // tree to draw from. A talker without that key stays silent for this kind of dialogue.
  if (!talkerPackage.TryGet(pDialogueId, tree)) return;

  std::shared_ptr<IScriptTable> table;
  if (!pContext.empty()) {
    // The interpreter comes from one of the context's own values, so the new table belongs to the
    // same Lua state as the values put in it; Lua references cannot be mixed between unrelated
    // states.
    const auto script = pContext.begin()->second.Interpreter();
    if (script && !script->IsClosed()) {
      lua::LuaRef values = script->NewTable();
      for (const auto& [key, value] : pContext) values.RawSet(key, value);
      table = std::make_shared<LuaScriptTable>(std::move(values));
    }
  }
  const std::vector<data::ProbabilityData> draws = trees->Generate(tree, table);
  BattlefieldEntity* entity = EntityOf(controller, pTalker);
  // The side follows the talker's team: team 1 speaks on the left, as does a talker without an
  // entity, and team 2 on the right.
  const std::string side = entity == nullptr || entity->GetTeamId() == 1 ? LEFT_DIALOGUE_SEQUENCE : RIGHT_DIALOGUE_SEQUENCE;
  for (const data::ProbabilityData& draw : draws) {
    // A tree may yield other kinds of draw as well, so three draws can give fewer than three
    // lines, or none.
    if (!draw.Type || *draw.Type != DIALOGUE_DRAW_TYPE || !draw.Reference) continue;
    const data::DisplayPackageData& line = packages->GetFromName(*draw.Reference);
    if (line.contents.empty()) continue;
    pLines.push_back({side, talkerPackage, line});
  }
}

engine::Routine BattleReplayMomentsHandler::TauntBattleReplayKeyMoment::PlayDialogue(std::optional<SimMercenary> pTalker,
                                                                                    std::optional<SimMercenary> pOtherParty,
                                                                                    std::vector<DialogueSequenceData> pLines) {
  // Only handles from here on: the routine runs on the director and may outlive the handler.
  const engine::Ref<BattleReplayController> director(controller);
  const engine::Ref<BattleReplayMomentsHandler> handler(owner);
  // Finds the timeline afresh at each use instead of keeping a pointer across the waits.
  const auto timeline = [&director]() -> BattleReplayCombatHandler* {
    BattleReplayController* live = director.Get();
    return live ? live->CombatEventHandler() : nullptr;
  };
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(true);
  if (BattleReplayCombatHandler* paused = timeline()) paused->PauseExecution(true);
  // Fetched once before the first wait, so both delays stay available if the director disappears;
  // without a director the default settings apply.
  const BattleReplaySettings settings = director ? director->Settings() : BattleReplaySettings();
  co_await engine::WaitForSeconds{settings.DialogueDelay};

  // One dictionary serves every line.
  const auto display = std::make_shared<library::ValueDictionary>();
  for (const DialogueSequenceData& line : pLines) {
    // Removes keys the previous line had and this one lacks. Because the dictionary is shared, a
    // listener that keeps it will see the next line's values appear in it.
    display->clear();
    CopyEntries(line.defaultDisplayPackage, *display);
    // Copied second so that the line's own entries override the talker's defaults.
    CopyEntries(line.dialogueDisplayPackage, *display);
    if (!pTalker) continue;
    BattleReplayController* live = director.Get();
    // Leaves the loop instead of the routine, so the handler is still told below that the moment
    // has ended.
    if (live == nullptr) break;
    // The entity is looked up again for each line, because it may have gone during the wait
    // before.
    BattlefieldEntity* talker = EntityOf(live, pTalker);
    if (live->OnCombatEvent) {
      // The event lives on the coroutine's side of the call and is passed by address, so listeners
      // may use the pointer only during Invoke.
      const CombatActionEvent event{DIALOGUE_EVENT, talker, EntityOf(live, pOtherParty), display};
      live->OnCombatEvent->Invoke(&event);
    }
    if (WorldEntity* world = talker ? talker->AsWorldEntity() : nullptr) world->BroadcastSequence(TALKER_SEQUENCE, true);
    // The timeline stays paused for the opening delay plus one DialogueTime per line: with a delay
    // of 0.5 and a time of 2, three lines take 0.5 + 3 * 2 = 6.5 seconds.
    co_await engine::WaitForSeconds{settings.DialogueTime};
  }

  if (BattleReplayCombatHandler* paused = timeline()) paused->PauseExecution(false);
  if (BattleReplayMomentsHandler* moments = handler.Get()) moments->SetMomentInProgress(false);
}

bool BattleReplayMomentsHandler::TauntBattleReplayKeyMoment::TryStartDialogue(const std::optional<SimMercenary>& pTalker,
                                                                             const std::optional<SimMercenary>& pOtherParty,
                                                                             const std::string& pDialogueId) {
  if (!pTalker || controller == nullptr) return false;
  std::vector<DialogueSequenceData> lines;
  BuildDialogueSequence(lines, pDialogueId, *pTalker, MakeContext(pTalker, pOtherParty));
  // The lines are drawn before anything is paused, so an empty result costs nothing and leaves the
  // entry to the next moment.
  if (lines.empty()) return false;
  controller->StartCoroutine(PlayDialogue(pTalker, pOtherParty, std::move(lines)));
  return true;
}

bool BattleReplayMomentsHandler::DeathTauntKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  // The gate call comes first because it also keeps the round flag up to date; it accepts a null
  // event itself.
  if (!PassesGates(pEvent) || pEvent == nullptr) return false;
  // A death that has just happened takes precedence over one about to happen. In a death entry the
  // source is the fallen fighter and the first target the other party, so the talker differs: for
  // Attack, Death, Round, the entry Attack lets the first target speak the kill line, and Round
  // lets the fallen one speak the killed line, provided those entries get this far.
  if (IsLogOfType(pEvent->prev, CombatLogType::Death)) {
    return TryStartDialogue(pEvent->prev->source, FirstTarget(*pEvent->prev), KILLED_DIALOGUE);
  }
  if (IsLogOfType(pEvent->next, CombatLogType::Death)) {
    return TryStartDialogue(FirstTarget(*pEvent->next), pEvent->next->source, KILL_DIALOGUE);
  }
  return false;
}

bool BattleReplayMomentsHandler::AttackTauntKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  if (!PassesGates(pEvent) || pEvent == nullptr) return false;
  // The first case that applies decides: an attack taunt without lines declines the event.
  if (IsLogOfType(pEvent->next, CombatLogType::Attack)) {
    // Before an attack the attacker speaks; after it, below, the one attacked does. For an entry
    // that stands between two attacks, the coming one decides.
    return TryStartDialogue(pEvent->next->source, FirstTarget(*pEvent->next), ATTACK_DIALOGUE);
  }
  if (IsLogOfType(pEvent->prev, CombatLogType::Attack)) {
    return TryStartDialogue(FirstTarget(*pEvent->prev), pEvent->prev->source, ATTACKED_DIALOGUE);
  }
  return false;
}

// --- the handler -----------------------------------------------------------------------------------

BattleReplayMomentsHandler::BattleReplayMomentsHandler() {
  // In priority order.
  prioritizedKeyMomentHandlers.push_back(std::make_unique<NewRoundKeyMoment>(this));
  // Needs its place above any moment that can claim an entry: its coroutine waits for a Death to
  // be recorded and would miss one claimed earlier.
  prioritizedKeyMomentHandlers.push_back(std::make_unique<SlowMotionDeathKeyMoment>(this));
  prioritizedKeyMomentHandlers.push_back(std::make_unique<TurretKeyMoment>(this));
  prioritizedKeyMomentHandlers.push_back(std::make_unique<SpecialProjectileKeyMoment>(this));
  // The taunts come last, so a claimed death or a running turret or projectile moment keeps them
  // from speaking over it.
  prioritizedKeyMomentHandlers.push_back(std::make_unique<DeathTauntKeyMoment>(this));
  prioritizedKeyMomentHandlers.push_back(std::make_unique<AttackTauntKeyMoment>(this));
}

// The director's callback is bound to this object, so it must be removed before the object goes.
// Routines still running notice through their handles.
BattleReplayMomentsHandler::~BattleReplayMomentsHandler() { Dispose(); }

engine::Routine BattleReplayMomentsHandler::Setup(BattleReplayController* pController, std::shared_ptr<IGameData> pGameData,
                                                  std::shared_ptr<IScriptingManager> pScriptingManager) {
  // Drops the subscription to the earlier director, so repeated calls do not leave the handler
  // subscribed twice.
  Dispose();
  gameData = pGameData;
  battleReplayController = pController;
  // Held weakly and resolved again only when unset or expired. If it cannot be resolved, taunts
  // still work, only without script values for their trees.
  if (!sharedScripting.lock()) {
    if (di::Container* container = library::GameContainer::Container()) {
      if (auto shared = container->TryResolve<ISharedScriptingManager>()) sharedScripting = shared;
    }
  }
  // Done before subscribing, so the first entry delivered finds the moments with their controller
  // set.
  for (const auto& moment : prioritizedKeyMomentHandlers) moment->Init(pController, pGameData, pScriptingManager);
  if (BattleReplayController* director = battleReplayController.Get()) {
    director->OnExecuteLog =
        director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &BattleReplayMomentsHandler::HandleLogExecution);
  }
  // Nothing here waits; the statement is what makes the function a coroutine, as its return type
  // requires.
  co_return;
}

void BattleReplayMomentsHandler::Dispose() {
  if (BattleReplayController* director = battleReplayController.Get()) {
    // Removal works by equality, so this must name the same object and method that Setup added.
    director->OnExecuteLog =
        director->OnExecuteLog - BattleReplayController::ExecutedAction::From(this, &BattleReplayMomentsHandler::HandleLogExecution);
  }
  // Cleared so that a second call, such as the destructor's after an explicit Dispose, does
  // nothing.
  battleReplayController = nullptr;
}

void BattleReplayMomentsHandler::HandleLogExecution(const EventHandlerWrapper* pEvent) {
  for (const auto& moment : prioritizedKeyMomentHandlers) {
    if (moment->TryHandle(pEvent)) break;
  }
}

bool BattleReplayMomentsHandler::TryInjectDialogue(const std::string& pDisplayPackageName, const std::string& pDialogueType) {
  BattleReplayController* director = battleReplayController.Get();
  // The reasons to refuse are all checked before the first change, so a false result means the HUD
  // and the timeline were left alone.
  if (!enableTaunts || director == nullptr) return false;
  const std::shared_ptr<IGameData> data = gameData ? gameData : director->GameData();
  const auto packages = data ? data->DisplayPackages() : nullptr;
  if (!packages) return false;
  const data::DisplayPackageData& package = packages->GetFromName(pDisplayPackageName);
  if (package.contents.empty()) return false;
  SequenceDriverCollection* sequences = director->Sequences();
  if (sequences == nullptr) return false;
  // A dialogue running on either side refuses the new one, whichever side or type was asked for.
  for (const char* side : {LEFT_DIALOGUE_SEQUENCE, RIGHT_DIALOGUE_SEQUENCE}) {
    if (SequenceDriver* running = sequences->GetSequence(side); running != nullptr && running->IsRunning()) return false;
  }
  // The sequence must exist before the timeline is paused, since its completion is what releases
  // the pause.
  if (sequences->GetSequence(pDialogueType) == nullptr) return false;
  if (UIModelContextBase* ui = director->GetUIContext()) {
    auto values = std::make_shared<library::ValueDictionary>();
    for (const auto& [key, value] : package.contents) {
      if (value) (*values)[std::string(key)] = library::Value(*value);
    }
    ui->SetValues(values);
  }
  BattleReplayCombatHandler* timeline = director->CombatEventHandler();
  if (timeline != nullptr) timeline->PauseExecution(true);
  // The callback captures a handle and not this object, so it can still fire after the handler or
  // the director has gone.
  engine::Ref<BattleReplayController> weakDirector(director);
  // The release is in place before the sequence plays: one that ends inside its play (no
  // waiting steps) still releases the pause.
  sequences->GetSequence(pDialogueType)->AddCompletionCallback([weakDirector] {
    if (BattleReplayController* live = weakDirector.Get()) {
      if (BattleReplayCombatHandler* pausedTimeline = live->CombatEventHandler()) pausedTimeline->PauseExecution(false);
    }
  });
  sequences->PlaySequence(pDialogueType, false);
  return true;
}

}  // namespace vyk::quillon
