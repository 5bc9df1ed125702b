// The replay's key moments after the round banner: the slow-motion death, turret and
// special-projectile beats (the scene context's camera keys and "BattleReplayState", the pauses,
// which events they consume), and the taunt dialogues: the two taunt key moments follow the round logs and the taunt
// switch, pick the talker and the other party from the neighbouring Attack and Death events,
// draw the lines from the talker's dialogue tree with both fighters in the context, and play
// them as "DialogueEvent"s to the director's combat event listeners while the timeline waits.
// Driven through the replay scene and the director's set-up on the sample report from the local
// server, with dialogue tables of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "combat/replay/WorldEntity.h"
#include "core/VykRandom.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "records/CSVToJSONUtil.h"
#include "records/StringUtil.h"
#include "scripting/shared/SharedConditionScripting.h"
#include "tests/app/NullGameData.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

using Handler = BattleReplayMomentsHandler;
using Wrapper = BattleReplayCombatHandler::EventHandlerWrapper;

// These ids are rows of TauntData's mercenary table. Fighter writes one of them over the id of a
// real fighter, so a test picks which taunts that fighter has without changing the battlefield.
constexpr int32_t TALKER = 9001;  // every dialogue
constexpr int32_t SILENT = 9002;  // no attack taunt, an attacked one
constexpr int32_t NO_LINES = 9003;  // an attack taunt whose tree draws no line

using Entries = std::map<std::string, std::string>;

data::DisplayPackageData Package(const Entries& pEntries) {
  data::DisplayPackageData package;
  for (const auto& [key, value] : pEntries) package.contents[key] = value;
  return package;
}

// An empty pCondition leaves the leaf's Condition unset instead of storing an empty string. Tests
// count the evaluator's calls, so a leaf meant to be unconditional has to stay that way.
std::shared_ptr<data::ProbabilityLeaf> Leaf(const std::string& pType, const std::string& pReference,
                                            const std::string& pCondition = {}) {
  auto leaf = std::make_shared<data::ProbabilityLeaf>();
  leaf->Type = pType;
  leaf->Reference = pReference;
  leaf->Weight = 1;
  if (!pCondition.empty()) leaf->Condition = pCondition;
  return leaf;
}

// Draws every child once, in an order of the replay's channel 0.
std::shared_ptr<data::ProbabilityBranch> AllOf(std::vector<std::shared_ptr<data::ProbabilityTreeData>> pChildren) {
  auto branch = std::make_shared<data::ProbabilityBranch>();
  // Count is read before the move on the next line empties pChildren. In the other order the
  // branch would draw nothing, where three children should give a Count of 3.
  branch->Count = static_cast<int32_t>(pChildren.size());
  branch->children = std::move(pChildren);
  return branch;
}

// The dialogue tables: mercenary rows with dialogue entries, the dialogue trees and the lines.
class TauntData final : public NullGameData {
 public:
  // Each id in pSampleMercenaries gets the same full row as TALKER, so whoever attacks or dies in
  // the sample report has all four taunts. SILENT and NO_LINES are the deliberate gaps. All tables
  // are built here once and then shared as const.
  explicit TauntData(const std::set<int32_t>& pSampleMercenaries) {
    const Entries talker{{"Name", "Ada"},
                         {"Portrait", "ada.png"},
                         {"TauntAttack", "AttackLines"},
                         {"TauntAttacked", "AttackedLines"},
                         {"TauntKill", "KillLines"},
                         {"TauntKilled", "KilledLines"}};
    data::MercenariesData root;
    // The lambda appends to root by reference, so every call has to come before root is moved into
    // the MercenariesGameData below.
    auto row = [&root](int32_t pId, const Entries& pEntries) {
      data::MercenaryData mercenary;
      mercenary.Id = pId;
      mercenary.DisplayPackage = Package(pEntries);
      root.mercenaries.push_back(std::move(mercenary));
    };
    row(TALKER, talker);
    row(SILENT, {{"Name", "Silent"}, {"TauntAttacked", "AttackedLines"}});
    // This row does name an attack taunt, and its tree exists too. That makes it a different
    // refusal from SILENT, whose row has no TauntAttack entry at all.
    row(NO_LINES, {{"Name", "Mute"}, {"TauntAttack", "NoLines"}});
    for (int32_t id : pSampleMercenaries) row(id, talker);
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));

    data::ProbabilityTreeDataStorage trees;
    // Trees is empty until this emplace, and the try_emplace calls below reach through it.
    trees.Trees.emplace();
    // One line among draws of other kinds and a package the tables lack.
    trees.Trees->try_emplace("AttackLines", AllOf({Leaf("DisplayPackage", "LineHit", "Speaks"), Leaf("Obtainable", "LineHit"),
                                                   Leaf("DisplayPackage", "NoSuchLine")}));
    trees.Trees->try_emplace("AttackedLines", AllOf({Leaf("DisplayPackage", "LineOuch")}));
    trees.Trees->try_emplace("KillLines", AllOf({Leaf("DisplayPackage", "LineKill")}));
    trees.Trees->try_emplace("KilledLines", AllOf({Leaf("DisplayPackage", "LineKilled")}));
    // The only leaf is of type Obtainable, so the draw succeeds but yields no dialogue line. Its
    // reference is a real line package, which shows that the leaf's type decides and not whether
    // the name resolves.
    trees.Trees->try_emplace("NoLines", AllOf({Leaf("Obtainable", "LineHit")}));
    probability = std::make_shared<const ProbabilityTreeGameData>(std::move(trees));

    data::DisplayPackageDataStorage storage;
    auto line = [&storage](const std::string& pName, const Entries& pEntries) {
      // General packages are keyed by the hash of their name, not by the name. A leaf's Reference
      // or a ProjectileReference such as "ShockProjectile" therefore has to be spelled exactly as
      // it is here to be found.
      storage.generalPackages[CSVToJSONUtil::GetStringHash(pName)] = Package(pEntries);
    };
    line("LineHit", {{"Portrait", "ada_angry.png"}, {"Text", "TAUNT_HIT"}});
    line("LineOuch", {{"Text", "TAUNT_OUCH"}});
    line("LineKill", {{"Text", "TAUNT_KILL"}});
    line("LineKilled", {{"Text", "TAUNT_KILLED"}});
    // A status effect that fires a special projectile, one whose projectile lacks its outro, and
    // one with no projectile.
    line("Shock", {{"ProjectileReference", "ShockProjectile"}});
    // The special projectile moment is tested against these three entries: CameraState becomes the
    // scene state while the beat runs, and FizzleProjectile below differs in kind only by having
    // no OutroSequence.
    line("ShockProjectile", {{"CameraState", "ShockCam"}, {"IntroSequence", "ShockIntro"}, {"OutroSequence", "ShockOutro"}});
    line("Fizzle", {{"ProjectileReference", "FizzleProjectile"}});
    line("FizzleProjectile", {{"CameraState", "FizzleCam"}, {"IntroSequence", "FizzleIntro"}});
    line("Plain", {{"Text", "PLAIN"}});
    packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const ProbabilityTreeGameData> Probability() const override { return probability; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }

  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const ProbabilityTreeGameData> probability;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Holds every condition; keeps the mercenary ids of "source" and "target" of each context.
class ContextConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return fluid; }
  // Walks the context from "source" or "target" to "mercenary" to "id", and writes "none" when any
  // step is missing. A talker 9001 facing 9002 is recorded as "9001->9002". It answers true so
  // that a conditioned leaf is drawn like the others.
  bool EvaluateCondition(const std::string&, const std::shared_ptr<IScriptTable>& pContext) override {
    auto idOf = [&pContext](const char* pKey) -> std::string {
      if (!pContext) return "none";
      const library::Value entry = pContext->Get(pKey);
      const auto& table = entry.AsDictionary();
      const library::Value* mercenary = table ? table->TryGet(std::string("mercenary")) : nullptr;
      const auto& inner = mercenary ? mercenary->AsDictionary() : nullptr;
      const library::Value* id = inner ? inner->TryGet(std::string("id")) : nullptr;
      return id ? id->ToDisplayString() : "none";
    };
    contexts.push_back(idOf("source") + "->" + idOf("target"));
    return true;
  }
  // This overload and the ones below agree without recording anything, so contexts counts only the
  // conditions that were evaluated with a script table.
  bool EvaluateCondition(const std::string&, Failures*) override { return true; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  // One entry per evaluation, in call order. Nothing clears it, so a test that checks its size
  // counts from the creation of the fixture.
  std::vector<std::string> contexts;
  SimFluidContext fluid;
};

BattleReplaySettings TauntReplaySettings() {
  BattleReplaySettings settings;
  settings.StartDelay = 0.5f;
  settings.EndDelay = 0.5f;
  settings.AttackMinTime = 0.2f;
  settings.AttackMaxTime = 0.6f;
  settings.BaseActionMinTime = 0.1f;
  settings.BaseActionMaxTime = 0.3f;
  // The Frames calls in the tests are measured against these two values. One line is told after
  // 0.5 s and shown for 1.0 s, so a dialogue of one line holds its pause for about 1.5 s. Changing
  // either value means recalculating those waits.
  settings.DialogueDelay = 0.5f;
  settings.DialogueTime = 1.0f;
  settings.TimelineKey = {CombatLogType::Death, CombatLogType::Round};
  settings.Environments = {{"Debug/Battlefield/Environments/Dunes", 1}, {"Debug/Battlefield/Environments/Canyon", 2}};
  return settings;
}

// What a combat event listener heard, copied at once (the dialogue reuses its dictionary).
struct Heard {
  std::string type;
  BattlefieldEntity* source = nullptr;
  BattlefieldEntity* target = nullptr;
  Entries display;
};

struct Listener {
  std::vector<Heard> heard;
  // An event without a display dictionary leaves the copy's map empty. The values are turned into
  // strings here, so that a test can compare the whole map with an Entries literal.
  void OnEvent(const CombatActionEvent* pEvent) {
    Heard copy{pEvent->eventType, pEvent->source, pEvent->target, {}};
    if (pEvent->display) {
      for (const auto& [key, value] : *pEvent->display) copy.display[key] = value.ToDisplayString();
    }
    heard.push_back(std::move(copy));
  }
  // The listener hears every combat event of the director, so the tests filter by type before
  // counting. The order in which the lines were told is kept.
  std::vector<Heard> Dialogues() const {
    std::vector<Heard> dialogues;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(dialogues),
                 [](const Heard& pHeard) { return pHeard.type == "DialogueEvent"; });
    return dialogues;
  }
};

// Most tests set up the director but never request playback. They build log events by hand and
// offer them to the moments, then advance the frames themselves. Only the last of the taunt tests
// lets the timeline run the sample's own logs.
class ReplayTaunts : public BattleReportsFixture {
 protected:
  using Action = library::ActionSet<const CombatActionEvent*>::Action;

  // The controller's instance and registered callbacks are static and outlast a single test. They
  // are reset here before the scene is registered, and again in TearDown, so that no test starts
  // with another's director.
  void SetUp() override {
    BattleReportsFixture::SetUp();
    BattleReplayController::ResetStatics();
    BattleReplayController::RegisterReplayScene();
  }
  void TearDown() override {
    if (BattleReplayController* director = BattleReplayController::Instance()) {
      // The director holds an action that points at this fixture's listener, so it is taken off
      // before the fixture goes away. The action is built from the same object and method that
      // SetUpSample added, because that pair is what identifies it.
      director->OnCombatEvent = director->OnCombatEvent - Action::From(&listener, &Listener::OnEvent);
      engine::Destroy(director->gameObject());
    }
    harness.Frame(0.02f);
    BattleReplayController::ResetStatics();
    BattleReportsFixture::TearDown();
  }

  // The director after its set-up of the sample report with the dialogue tables, its moments
  // drawing the dialogues in the fixture's shared script.
  BattleReplayController* SetUpSample() {
    // The result is null if the sample cannot be simulated or is not a CombatReport. SetUpSample
    // then returns null, which each test checks with ASSERT_NE before it goes on.
    report = std::dynamic_pointer_cast<const CombatReport>(Simulated("sample-raid"));
    if (!report) return nullptr;
    // Both sides of every log are collected, because a taunt may be spoken by the source or by the
    // target. A log may lack either side, hence the checks.
    std::set<int32_t> sampleMercenaries;
    for (const CombatLog& log : report->logs) {
      if (log.Source()) sampleMercenaries.insert(log.Source()->mercenaryId);
      if (log.Target()) sampleMercenaries.insert(log.Target()->mercenaryId);
    }
    engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
    bool loaded = false;
    // The director comes into being while the frames below run, so its configuration is registered
    // in advance. Within the callback Setup comes last, once the settings, tables, evaluator and
    // script are in place. The id set is captured by copy.
    BattleReplayController::RegisterOnInstanceCreation([this, sampleMercenaries] {
      BattleReplayController* director = BattleReplayController::Instance();
      director->SetSettingsOverride(TauntReplaySettings());
      director->SetGameData(std::make_shared<TauntData>(sampleMercenaries));
      director->SetConditionEvaluator(conditions);
      director->MomentsHandler()->SetSharedScripting(manager);
      // The random source is seeded from the report's own seed, so the order and choice of draws
      // repeat from run to run.
      director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())), {}, {});
    });
    BattleReplayController::RegisterOnLoadComplete([&] { loaded = true; });
    // Loading takes some frames. The limit of 200 frames at 1/30 s, about 6.7 s of game time,
    // turns a load that never completes into a null result instead of an endless loop.
    for (int i = 0; i < 200 && !loaded; ++i) harness.Frame(1.0f / 30);
    BattleReplayController* director = loaded ? BattleReplayController::Instance() : nullptr;
    // The listener is attached only after loading, so events raised during the set-up are not in
    // heard.
    if (director != nullptr) director->OnCombatEvent = director->OnCombatEvent + Action::From(&listener, &Listener::OnEvent);
    return director;
  }

  // A fighter of the sample on the given team (1 the attacker, 2 the defender), as the logs carry
  // it, speaking as pMercenaryId.
  std::optional<SimMercenary> Fighter(BattleReplayController* pDirector, int32_t pTeam, int32_t pMercenaryId) {
    // Takes the first entity of the team, copies its mercenary and replaces only mercenaryId. The
    // uniqueId stays, so EntityOf still finds the entity. Two fighters asked for on the same team
    // are therefore the same entity speaking with different tables. An empty team gives nullopt.
    std::vector<BattlefieldEntity*> entities;
    pDirector->Battlefield()->GetEntities(pTeam, entities);
    if (entities.empty() || !entities.front()->GetSimMercenary()) return std::nullopt;
    SimMercenary fighter = *entities.front()->GetSimMercenary();
    fighter.mercenaryId = pMercenaryId;
    return fighter;
  }
  BattlefieldEntity* EntityOf(BattleReplayController* pDirector, const std::optional<SimMercenary>& pFighter) {
    // The optional is dereferenced unchecked, so callers assert that the fighter exists first. The
    // result is null for a uniqueId that is not on the battlefield.
    return pDirector->Battlefield()->GetEntityObject(pFighter->uniqueId);
  }

  // Log records of the timeline's kind, linked as the timeline links them.
  struct Events {
    // Logs and wrappers are held by unique_ptr so that their addresses stay put while the vectors
    // grow. The log, prev and next pointers, and the pointers Add returns, refer to them directly
    // and are valid only as long as this Events object lives.
    std::vector<std::unique_ptr<CombatLog>> logs;
    std::vector<std::unique_ptr<Wrapper>> events;
    Wrapper* Add(CombatLogType pType, std::optional<SimMercenary> pSource, std::optional<SimMercenary> pTarget,
                 std::optional<std::string> pSubType = std::nullopt, std::shared_ptr<const CombatLog::Status> pStatus = nullptr) {
      logs.push_back(std::make_unique<CombatLog>(pType, pSubType, std::nullopt, 1.0, std::move(pStatus), pSource, pTarget, 0));
      auto event = std::make_unique<Wrapper>();
      event->log = logs.back().get();
      event->source = pSource;
      // The list gets exactly one entry even when pTarget is empty. A test that needs an event
      // with no targets at all has to clear the list afterwards.
      event->targets = {pTarget};
      // The new event is linked behind the last one, whose next stays null until then. What a
      // moment sees around an event thus depends on what has been added by the time it is offered.
      if (!events.empty()) {
        event->prev = events.back().get();
        events.back()->next = event.get();
      }
      events.push_back(std::move(event));
      return events.back().get();
    }
  };

  // The index is not range checked. The first test below asserts that there are six moments and
  // which type stands at each index, and the other tests build on that.
  Handler::BattleReplayKeyMomentsHandler* Moment(BattleReplayController* pDirector, size_t pIndex) {
    return pDirector->MomentsHandler()->PrioritizedKeyMomentHandlers()[pIndex].get();
  }
  // These are positions in the prioritized list, with the round banner at 0. The order matters
  // because a moment that consumes an event keeps it from those behind it, which is how a
  // slow-motion death silences the taunts.
  static constexpr size_t SLOW_MOTION_DEATH = 1;
  static constexpr size_t TURRET = 2;
  static constexpr size_t SPECIAL_PROJECTILE = 3;
  static constexpr size_t DEATH_TAUNT = 4;
  static constexpr size_t ATTACK_TAUNT = 5;

  void Frames(float pSeconds) {
    // The small tolerance absorbs the rounding of repeated 0.1f additions, so that 0.3 s gives
    // three frames and not a fourth. A length that is no multiple of 0.1 is rounded up, so 0.25 s
    // also gives three.
    for (float t = 0; t < pSeconds - 1e-4f; t += 0.1f) harness.Frame(0.1f);
  }

  std::shared_ptr<const CombatReport> report;
  std::shared_ptr<ContextConditions> conditions = std::make_shared<ContextConditions>();
  Listener listener;
};

TEST_F(ReplayTaunts, TheMomentsComeInTheirOrderAndTheTauntsFollowTheRoundsAndTheSwitch) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  const auto& moments = director->MomentsHandler()->PrioritizedKeyMomentHandlers();
  // This is an ASSERT because the lines below index the list directly.
  ASSERT_EQ(moments.size(), 6u);
  EXPECT_NE(dynamic_cast<Handler::NewRoundKeyMoment*>(moments[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<Handler::SlowMotionDeathKeyMoment*>(moments[SLOW_MOTION_DEATH].get()), nullptr);
  EXPECT_NE(dynamic_cast<Handler::TurretKeyMoment*>(moments[TURRET].get()), nullptr);
  EXPECT_NE(dynamic_cast<Handler::SpecialProjectileKeyMoment*>(moments[SPECIAL_PROJECTILE].get()), nullptr);
  EXPECT_NE(dynamic_cast<Handler::DeathTauntKeyMoment*>(moments[DEATH_TAUNT].get()), nullptr);
  EXPECT_NE(dynamic_cast<Handler::AttackTauntKeyMoment*>(moments[ATTACK_TAUNT].get()), nullptr);

  const auto attacker = Fighter(director, 1, TALKER);
  const auto defender = Fighter(director, 2, TALKER);
  ASSERT_TRUE(attacker && defender);
  Events events;
  Wrapper* start = events.Add(CombatLogType::Round, std::nullopt, std::nullopt, "Start");
  Wrapper* beforeAttack = events.Add(CombatLogType::Action, std::nullopt, std::nullopt);
  events.Add(CombatLogType::Attack, attacker, defender);
  Wrapper* end = events.Add(CombatLogType::Round, std::nullopt, std::nullopt, "End");
  // "End" is followed by an attack too, so that the gate alone refuses it.
  events.Add(CombatLogType::Attack, attacker, defender);

  auto* attackTaunt = dynamic_cast<Handler::AttackTauntKeyMoment*>(Moment(director, ATTACK_TAUNT));
  BattleReplayMomentsHandler* handler = director->MomentsHandler();
  // The next event is an attack, so the only reason to refuse is that this moment has not yet been
  // offered a round start.
  EXPECT_FALSE(attackTaunt->TryHandle(beforeAttack)) << "no taunt before the first round starts";
  EXPECT_FALSE(attackTaunt->TauntsEnabled());
  // The start is followed by an Action and has nothing before it, so there is no attack to taunt
  // about. Being offered the event still opens the gate, which the next check shows.
  EXPECT_FALSE(attackTaunt->TryHandle(start)) << "the round start itself is before no attack";
  EXPECT_TRUE(attackTaunt->TauntsEnabled());
  // TryHandle was called on the attack taunt alone, so the death taunt has not seen the round
  // start. Each of the two keeps its own gate.
  EXPECT_FALSE(dynamic_cast<Handler::DeathTauntKeyMoment*>(Moment(director, DEATH_TAUNT))->TauntsEnabled())
      << "each taunt moment follows the rounds it is offered";

  handler->SetTauntsEnabled(false);
  EXPECT_FALSE(attackTaunt->TryHandle(beforeAttack)) << "taunts switched off";
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused());
  handler->SetTauntsEnabled(true);
  EXPECT_FALSE(attackTaunt->TryHandle(end)) << "a round's end switches the moment off";
  EXPECT_FALSE(attackTaunt->TauntsEnabled());
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused());
  EXPECT_TRUE(listener.Dialogues().empty());

  // The whole handler: a round start reaches the taunts behind the banner.
  handler->HandleLogExecution(start);
  // The round's end had closed this gate, so finding it open again shows that the start travelled
  // through the whole list to the attack taunt.
  EXPECT_TRUE(attackTaunt->TauntsEnabled());
  handler->HandleLogExecution(beforeAttack);
  EXPECT_TRUE(director->CombatEventHandler()->IsPaused()) << "the attack taunt started";
}

TEST_F(ReplayTaunts, AnAttackTauntPausesWaitsThenTellsTheLineFromTheAttackerToItsTargetAndReleases) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  const auto attacker = Fighter(director, 1, TALKER);
  const auto defender = Fighter(director, 2, SILENT);
  ASSERT_TRUE(attacker && defender);
  int talkerSequences = 0;
  // The sequence is counted on the entity itself, apart from the "DialogueEvent" sent to the
  // listener, so the test covers both effects of telling a line.
  WorldEntity* talkerWorld = EntityOf(director, attacker)->AsWorldEntity();
  ASSERT_NE(talkerWorld, nullptr);
  talkerWorld->OnSequence = talkerWorld->OnSequence + library::ActionSet<std::string>::Action([&](std::string pName) {
                              if (pName == "Dialogue") ++talkerSequences;
                            });
  Events events;
  Wrapper* start = events.Add(CombatLogType::Round, std::nullopt, std::nullopt, "Start");
  events.Add(CombatLogType::Attack, attacker, defender);
  auto* attackTaunt = Moment(director, ATTACK_TAUNT);
  BattleReplayCombatHandler* timeline = director->CombatEventHandler();
  BattleReplayMomentsHandler* handler = director->MomentsHandler();

  // Here the attack follows the round start directly, so the same event both opens the gate and
  // starts the taunt.
  ASSERT_TRUE(attackTaunt->TryHandle(start));
  EXPECT_TRUE(timeline->IsPaused());
  EXPECT_TRUE(handler->IsMomentInProgress());
  ASSERT_EQ(conditions->contexts.size(), 1u) << "the one conditioned line was asked once";
  EXPECT_EQ(conditions->contexts[0], std::to_string(TALKER) + "->" + std::to_string(SILENT))
      << "the talker is the context's source, its target the other party";
  EXPECT_TRUE(listener.Dialogues().empty()) << "the dialogue waits its delay first";
  // Three of the 0.5 s of delay pass in tenths here. After the next 0.4 s the clock stands at 0.7
  // s and the line has been told. A further 0.7 s makes 1.4 s, still short of the 1.5 s total, and
  // the last 0.6 s passes it.
  Frames(0.3f);
  EXPECT_TRUE(listener.Dialogues().empty());
  Frames(0.4f);
  std::vector<Heard> dialogues = listener.Dialogues();
  ASSERT_EQ(dialogues.size(), 1u) << "one line: the other draws are of other kinds or name no package";
  EXPECT_EQ(dialogues[0].source, EntityOf(director, attacker));
  EXPECT_EQ(dialogues[0].target, EntityOf(director, defender));
  // The line's package wins where both have a key, so "ada_angry.png" replaces "ada.png". Text
  // comes from the line alone, while Name and the taunt entries remain from the mercenary's row.
  EXPECT_EQ(dialogues[0].display,
            (Entries{{"Name", "Ada"},
                     {"Portrait", "ada_angry.png"},
                     {"Text", "TAUNT_HIT"},
                     {"TauntAttack", "AttackLines"},
                     {"TauntAttacked", "AttackedLines"},
                     {"TauntKill", "KillLines"},
                     {"TauntKilled", "KilledLines"}}))
      << "the talker's package overlaid by the line's";
  EXPECT_EQ(talkerSequences, 1) << "the talker's entity plays its dialogue sequence";
  EXPECT_TRUE(timeline->IsPaused()) << "the line is shown for its time";
  Frames(0.7f);
  EXPECT_TRUE(timeline->IsPaused());
  Frames(0.6f);
  EXPECT_FALSE(timeline->IsPaused()) << "the pause is released after the last line";
  EXPECT_FALSE(handler->IsMomentInProgress());
  EXPECT_EQ(listener.Dialogues().size(), 1u);
}

TEST_F(ReplayTaunts, TheTalkerAndTheDialogueFollowTheNeighbouringEvent) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  const auto attacker = Fighter(director, 1, TALKER);
  const auto defender = Fighter(director, 2, TALKER);
  const auto silent = Fighter(director, 2, SILENT);
  const auto mute = Fighter(director, 1, NO_LINES);
  // silent and mute need no check of their own, because Fighter finds them through the same
  // entities as defender and attacker.
  ASSERT_TRUE(attacker && defender);
  struct Case {
    const char* name;
    size_t moment;
    CombatLogType before;  // the event offered comes after a log of this type ...
    std::optional<CombatLogType> after;  // ... and before this one
    std::optional<SimMercenary> source;  // of the neighbouring logs
    std::optional<SimMercenary> target;
    bool starts;
    std::string text;  // of the line heard
    BattlefieldEntity* talker;
    BattlefieldEntity* other;
  };
  BattlefieldEntity* attackerEntity = EntityOf(director, attacker);
  BattlefieldEntity* defenderEntity = EntityOf(director, defender);
  // The refusing cases put the same log type on both sides of the offered event, so neither
  // neighbour may start the moment. In the silent case the target does have an attacked line, so a
  // fallback from the attacker to the attacked would be noticed.
  const std::vector<Case> cases{
      // In a Death log the source dies and its target is the killer.
      {"after a death the dead speaks", DEATH_TAUNT, CombatLogType::Death, std::nullopt, defender, attacker, true,
       "TAUNT_KILLED", defenderEntity, attackerEntity},
      {"before a death the killer speaks", DEATH_TAUNT, CombatLogType::Action, CombatLogType::Death, defender, attacker,
       true, "TAUNT_KILL", attackerEntity, defenderEntity},
      {"the death taunt ignores attacks", DEATH_TAUNT, CombatLogType::Attack, CombatLogType::Attack, attacker, defender,
       false, "", nullptr, nullptr},
      {"before an attack the attacker speaks", ATTACK_TAUNT, CombatLogType::Action, CombatLogType::Attack, attacker,
       defender, true, "TAUNT_HIT", attackerEntity, defenderEntity},
      {"after an attack the attacked speaks", ATTACK_TAUNT, CombatLogType::Attack, CombatLogType::Action, attacker,
       defender, true, "TAUNT_OUCH", defenderEntity, attackerEntity},
      {"an attacker without an attack taunt declines, the attacked is not tried", ATTACK_TAUNT, CombatLogType::Attack,
       CombatLogType::Attack, silent, silent, false, "", nullptr, nullptr},
      {"an attack taunt whose tree draws no line declines", ATTACK_TAUNT, CombatLogType::Attack, CombatLogType::Attack,
       mute, defender, false, "", nullptr, nullptr},
      {"the attack taunt ignores deaths", ATTACK_TAUNT, CombatLogType::Death, CombatLogType::Death, attacker, defender,
       false, "", nullptr, nullptr},
  };
  // Each case plays its dialogue to its end before the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts its own dialogues, so what the previous case told is dropped.
    listener.heard.clear();
    Events events;
    Wrapper* round = events.Add(CombatLogType::Round, std::nullopt, std::nullopt, "Start");
    // This spacer keeps the round start from standing next to the case's log. Without it a case
    // with an Attack before the offered event would already start its taunt on the round start,
    // and the refusal expected below would fail.
    events.Add(CombatLogType::Action, std::nullopt, std::nullopt);
    events.Add(c.before, c.source, c.target);
    Wrapper* offered = events.Add(CombatLogType::Action, std::nullopt, std::nullopt);
    // Without a log after it, the offered event is the last one and its next pointer is null, so
    // the moment has to cope with that as well.
    if (c.after) events.Add(*c.after, c.source, c.target);
    Handler::BattleReplayKeyMomentsHandler* moment = Moment(director, c.moment);
    EXPECT_FALSE(moment->TryHandle(round));
    EXPECT_EQ(moment->TryHandle(offered), c.starts);
    EXPECT_EQ(director->CombatEventHandler()->IsPaused(), c.starts);
    // Two seconds cover the 1.5 s of a single line, so the pause is gone before the next case, and
    // events stays alive until the dialogue has finished.
    Frames(2.0f);
    EXPECT_FALSE(director->CombatEventHandler()->IsPaused());
    const std::vector<Heard> dialogues = listener.Dialogues();
    ASSERT_EQ(dialogues.size(), c.starts ? 1u : 0u);
    if (!c.starts) continue;
    EXPECT_EQ(dialogues[0].display.at("Text"), c.text);
    EXPECT_EQ(dialogues[0].source, c.talker);
    EXPECT_EQ(dialogues[0].target, c.other);
  }
}

TEST_F(ReplayTaunts, ALineRecordsTheTalkersSideAndADialogueWithoutTalkerIsSilent) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  auto* taunt = dynamic_cast<Handler::TauntBattleReplayKeyMoment*>(Moment(director, ATTACK_TAUNT));
  std::optional<SimMercenary> first = Fighter(director, 1, TALKER);
  std::optional<SimMercenary> second = Fighter(director, 2, TALKER);
  ASSERT_TRUE(first && second);
  SimMercenary stranger = *first;
  stranger.uniqueId = 987654321;  // no entity on the battlefield
  struct Case {
    SimMercenary talker;
    const char* side;
  };
  // The side follows the talker's team: left for team 1, right for team 2. A talker with no entity
  // on the battlefield is put on the left, and its line is still built from its mercenary id.
  for (const Case& c : {Case{*first, "LeftDialogue"}, Case{*second, "RightDialogue"}, Case{stranger, "LeftDialogue"}}) {
    std::vector<Handler::DialogueSequenceData> lines;
    taunt->BuildDialogueSequence(lines, "TauntKill", c.talker, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].sequenceDriver, c.side) << c.talker.uniqueId;
    // At this stage the talker's package and the line's package are still separate. They are
    // overlaid only when the dialogue is played.
    EXPECT_EQ(lines[0].defaultDisplayPackage.Get("Name"), "Ada");
    EXPECT_EQ(lines[0].dialogueDisplayPackage.Get("Text"), "TAUNT_KILL");
  }
  std::vector<Handler::DialogueSequenceData> lines;
  taunt->BuildDialogueSequence(lines, "TauntUnknown", *first, {});
  EXPECT_TRUE(lines.empty()) << "no entry for the dialogue id";
  taunt->BuildDialogueSequence(lines, "TauntKill", *first, {});
  taunt->BuildDialogueSequence(lines, "TauntKilled", *first, {});
  EXPECT_EQ(lines.size(), 2u) << "lines are appended";

  // Without a talker nothing is told, and the pause is released after the delay.
  director->StartCoroutine(taunt->PlayDialogue(std::nullopt, second, lines));
  EXPECT_TRUE(director->CombatEventHandler()->IsPaused());
  // The lines vector holds two lines, which would keep the pause for over two seconds. Being free
  // after 0.7 s shows that only the 0.5 s delay was waited.
  Frames(0.7f);
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused()) << "no line waits without a talker";
  EXPECT_TRUE(listener.Dialogues().empty());

  // Two dialogues at once each hold their own pause.
  director->StartCoroutine(taunt->PlayDialogue(first, second, {lines[0]}));
  // The first dialogue runs from 0 to about 1.5 s and the second from 0.5 to about 2.0 s. At 1.7 s
  // the first has released its pause and the second still holds one. If both shared a single flag,
  // the first to end would let the timeline go too early.
  Frames(0.5f);
  director->StartCoroutine(taunt->PlayDialogue(second, first, {lines[1]}));
  Frames(1.2f);
  EXPECT_TRUE(director->CombatEventHandler()->IsPaused()) << "the second still plays";
  Frames(1.0f);
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused());
  EXPECT_EQ(listener.Dialogues().size(), 2u);
}

// The client's path: the timeline executes the sample's logs, the moments handler offers each to
// the taunts, and the replay still ends with every pause released.
TEST_F(ReplayTaunts, TheSampleReplayPlaysTauntsAndStillRunsToItsEnd) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  bool completed = false;
  director->OnCombatComplete = director->OnCombatComplete + library::ActionSet<>::Action([&] { completed = true; });
  director->RequestCombatPlayExecutionStart();
  // Playback begins some frames after the request. Both loops are bounded, this one at 4 s and the
  // next at 2000 s of game time, so a pause that is never released shows up as a failed ASSERT and
  // not as a hang.
  for (int i = 0; i < 200 && !director->IsCombatPlaying(); ++i) harness.Frame(0.02f);
  for (int i = 0; i < 40000 && !completed; ++i) harness.Frame(0.05f);
  ASSERT_TRUE(completed);
  const std::vector<Heard> dialogues = listener.Dialogues();
  ASSERT_FALSE(dialogues.empty()) << "the sample's attacks are taunted";
  for (const Heard& dialogue : dialogues) {
    EXPECT_NE(dialogue.source, nullptr);
    EXPECT_EQ(dialogue.display.count("Text"), 1u);
  }
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused());
  EXPECT_FALSE(director->MomentsHandler()->IsMomentInProgress());
}


// --- slow-motion death, turret, special projectile ------------------------------------------------

template <typename T>
T* RecordRef(UIModelContextBase* pContext, const std::string& pKey) {
  // Scene targets are stored in the context as records wrapping an engine::Ref. A missing context,
  // a missing key and a value of another type all give null, so callers need no checks of their
  // own.
  library::Value value;
  if (pContext == nullptr || !pContext->SearchWithKey(pKey, value, false)) return nullptr;
  const auto handle = value.AsRecord<const engine::Ref<T>>();
  return handle ? handle->Get() : nullptr;
}

std::string SceneState(BattleReplayController* pDirector) {
  library::Value value;
  // An absent key gives an empty string, which equals none of the states the tests expect.
  if (!pDirector->ModelContext()->SearchWithKey("BattleReplayState", value, false)) return "";
  return value.ToDisplayString();
}

// "Default" while more than one fighter of the battlefield stands, else "Done".
std::string StateAfterBeat(BattleReplayController* pDirector) {
  // The expected state is worked out from the battlefield at the moment of the check, because the
  // number of fighters standing depends on the sample. Two or more alive give "Default", one or
  // none gives "Done".
  size_t alive = 0;
  for (const BattlefieldEntity* entity : pDirector->Battlefield()->GetEntities()) alive += entity->IsAlive() ? 1 : 0;
  return alive > 1 ? "Default" : "Done";
}

engine::Transform* MainVehicle(BattlefieldEntity* pEntity) {
  return pEntity && pEntity->GetMainVehicle() ? pEntity->GetMainVehicle()->transform() : nullptr;
}

std::shared_ptr<const CombatLog::Status> StatusNaming(const std::string& pReference) {
  auto status = std::make_shared<CombatLog::Status>();
  // effectData is optional and has to be created before its Reference can be set.
  status->effectData.emplace();
  status->effectData->Reference = pReference;
  return status;
}

TEST_F(ReplayTaunts, ASlowMotionDeathAimsAtTheDyingFighterPausesAroundTheDeathAndEndsTheBeat) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  const auto attacker = Fighter(director, 1, TALKER);
  const auto defender = Fighter(director, 2, TALKER);
  ASSERT_TRUE(attacker && defender);
  BattleReplayMomentsHandler* handler = director->MomentsHandler();
  auto* moment = dynamic_cast<Handler::SlowMotionDeathKeyMoment*>(Moment(director, SLOW_MOTION_DEATH));
  ASSERT_NE(moment, nullptr);

  Events events;
  Wrapper* attack = events.Add(CombatLogType::Attack, attacker, defender);
  // In a Death log the source dies.
  Wrapper* death = events.Add(CombatLogType::Death, defender, attacker);
  events.Add(CombatLogType::Action, std::nullopt, std::nullopt);

  // The attack starts the beat because the event after it is a Death. The camera target is that
  // Death's source, the defender, and not the attacker whose blow is being executed.
  handler->HandleLogExecution(attack);
  EXPECT_EQ(RecordRef<engine::Transform>(director->ModelContext(), "DeathCameraTarget"), MainVehicle(EntityOf(director, defender)));
  EXPECT_TRUE(moment->IsPending());
  EXPECT_TRUE(handler->IsMomentInProgress());
  EXPECT_TRUE(listener.Dialogues().empty()) << "the beat consumes the event: the taunts do not see it";
  Frames(0.5f);
  EXPECT_TRUE(handler->IsMomentInProgress()) << "the beat waits for the death itself";
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused()) << "the death is let through";

  // Although TryHandle returns false, this call is what the pending beat was waiting for: after it
  // the beat ends within 0.3 s, whereas the 0.5 s before it changed nothing.
  EXPECT_FALSE(moment->TryHandle(death)) << "the death event is not a beat of its own";
  Frames(0.3f);
  EXPECT_FALSE(moment->IsPending());
  EXPECT_FALSE(handler->IsMomentInProgress());
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused());
  EXPECT_EQ(SceneState(director), StateAfterBeat(director));

  // The same attack is still followed by the defender's death, but that fighter is already in
  // DeathLog.
  EXPECT_FALSE(moment->TryHandle(attack)) << "a fighter's death starts the beat once";
  EXPECT_EQ(moment->DeathLog().size(), 1u);

  Events lonely;
  // The attacker dies in this pair, so the rule of one beat per fighter does not interfere and
  // only the empty target list decides.
  Wrapper* before = lonely.Add(CombatLogType::Attack, attacker, defender);
  Wrapper* alone = lonely.Add(CombatLogType::Death, attacker, std::nullopt);
  alone->targets.clear();
  EXPECT_TRUE(moment->TryHandle(before)) << "a death without targets is consumed";
  EXPECT_FALSE(moment->IsPending()) << "and plays nothing";
}

TEST_F(ReplayTaunts, ATurretsAttackHoldsEveryEventWhileItsBeatRuns) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  // Not const, unlike the other fighters, because its unit id is changed halfway through the test.
  auto turret = Fighter(director, 1, TALKER);
  const auto defender = Fighter(director, 2, TALKER);
  ASSERT_TRUE(turret && defender);
  auto* moment = dynamic_cast<Handler::TurretKeyMoment*>(Moment(director, TURRET));
  ASSERT_NE(moment, nullptr);

  Events plain;
  Wrapper* notTurret = plain.Add(CombatLogType::Action, std::nullopt, std::nullopt);
  plain.Add(CombatLogType::Attack, turret, defender);
  EXPECT_FALSE(moment->TryHandle(notTurret)) << "an attack by another unit";

  // A turret is recognised by the hash of its unit name. The id has to be set before the fighter
  // is added to events, since Add stores a copy in the log. The plain events above keep the old
  // unit and serve as the counterexample.
  turret->unit.unitId = StringUtil::GetStringHash("turret");
  Events events;
  Wrapper* before = events.Add(CombatLogType::Action, std::nullopt, std::nullopt);
  // The beat lasts for the delta of the event that started it. With 0.5 s it is still pending
  // after 0.3 s and over after 0.8 s.
  before->deltaTime = 0.5f;
  events.Add(CombatLogType::Attack, turret, defender);
  Wrapper* later = events.Add(CombatLogType::Action, std::nullopt, std::nullopt);
  EXPECT_TRUE(moment->TryHandle(before));
  EXPECT_EQ(SceneState(director), "Special_Slowmotion");
  engine::Transform* target = MainVehicle(EntityOf(director, defender));
  EXPECT_EQ(RecordRef<engine::Transform>(director->ModelContext(), "SpecialProjectileObject"), target);
  EXPECT_EQ(RecordRef<engine::Transform>(director->ModelContext(), "SpecialProjectileTargetObject"), target);
  EXPECT_FALSE(director->CombatEventHandler()->IsPaused()) << "the turret's beat does not pause the timeline";
  EXPECT_TRUE(moment->TryHandle(later)) << "every event is held while the beat runs";
  // While the beat runs the answer does not depend on the event, so even a null one is held.
  EXPECT_TRUE(moment->TryHandle(nullptr));
  Frames(0.3f);
  EXPECT_TRUE(moment->IsPending()) << "it waits the started event's delta";
  Frames(0.5f);
  EXPECT_FALSE(moment->IsPending());
  EXPECT_EQ(SceneState(director), StateAfterBeat(director));
  // Nothing follows this event, so with the beat over there is no turret attack left to react to.
  EXPECT_FALSE(moment->TryHandle(later)) << "free again";
}

TEST_F(ReplayTaunts, ASpecialProjectileNeedsItsPackagesAndLetsTheTauntsSeeItsEvent) {
  BattleReplayController* director = SetUpSample();
  ASSERT_NE(director, nullptr);
  const auto attacker = Fighter(director, 1, TALKER);
  const auto defender = Fighter(director, 2, TALKER);
  ASSERT_TRUE(attacker && defender);
  auto* moment = dynamic_cast<Handler::SpecialProjectileKeyMoment*>(Moment(director, SPECIAL_PROJECTILE));
  ASSERT_NE(moment, nullptr);
  // Only uniqueId differs from the defender, so when this target is refused the missing entity is
  // the reason.
  SimMercenary stranger = *defender;
  stranger.uniqueId = 987654321;  // no entity on the battlefield

  struct Case {
    const char* name;
    CombatLogType type;
    std::shared_ptr<const CombatLog::Status> status;
    std::optional<SimMercenary> target;
  };
  // Each case differs from the accepted shot further down in one respect, so a refusal can be
  // traced to that respect. "Plain" exists but has no ProjectileReference, "Fizzle" leads to a
  // package without an outro, and "NoSuchEffect" is in no table.
  const std::vector<Case> refused{
      {"not an action", CombatLogType::Attack, StatusNaming("Shock"), defender},
      {"no status", CombatLogType::Action, nullptr, defender},
      {"an effect without a package projectile", CombatLogType::Action, StatusNaming("Plain"), defender},
      {"a projectile package lacking its outro", CombatLogType::Action, StatusNaming("Fizzle"), defender},
      {"an unknown effect package", CombatLogType::Action, StatusNaming("NoSuchEffect"), defender},
      {"a target without an entity", CombatLogType::Action, StatusNaming("Shock"), stranger},
  };
  for (const Case& c : refused) {
    Events events;
    Wrapper* offered = events.Add(c.type, attacker, c.target, std::nullopt, c.status);
    EXPECT_FALSE(moment->TryHandle(offered)) << c.name;
    EXPECT_FALSE(moment->IsPending()) << c.name;
  }

  Events events;
  // The status leads from "Shock" through its ProjectileReference to "ShockProjectile", whose
  // CameraState "ShockCam" is the scene state expected below.
  Wrapper* shot = events.Add(CombatLogType::Action, attacker, defender, std::nullopt, StatusNaming("Shock"));
  shot->deltaTime = 0.4f;
  Wrapper* later = events.Add(CombatLogType::Action, std::nullopt, std::nullopt);
  // A false result does not mean that nothing started: the beat is pending all the same. The
  // turret's beat, in contrast, consumes the event that starts it. Later events are held by both.
  EXPECT_FALSE(moment->TryHandle(shot)) << "the starting event goes on to the taunts";
  EXPECT_TRUE(moment->IsPending());
  EXPECT_EQ(SceneState(director), "ShockCam");
  engine::Transform* target = MainVehicle(EntityOf(director, defender));
  EXPECT_EQ(RecordRef<engine::Transform>(director->ModelContext(), "SpecialProjectileObject"), target);
  EXPECT_EQ(RecordRef<engine::Transform>(director->ModelContext(), "SpecialProjectileTargetObject"), target);
  EXPECT_TRUE(moment->TryHandle(later)) << "held while the beat runs";
  EXPECT_TRUE(director->MomentsHandler()->IsMomentInProgress());
  // The shot's delta is 0.4 s, so 0.8 s leaves room for the beat to end and set the state.
  Frames(0.8f);
  EXPECT_FALSE(moment->IsPending());
  EXPECT_FALSE(director->MomentsHandler()->IsMomentInProgress());
  EXPECT_EQ(SceneState(director), StateAfterBeat(director));
}

}  // namespace
}  // namespace vyk::quillon::testing
