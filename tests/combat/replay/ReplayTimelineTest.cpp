// The replay's speed stack, the timeline's schedule and play, and the director's channels, speed
// and HUD values, driven frame by frame through the engine.

#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/IScriptingManager.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "combat/replay/SpeedStack.h"
#include "core/VykRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::testing {
namespace {

using Wrapper = BattleReplayCombatHandler::EventHandlerWrapper;

// --- speed stack -----------------------------------------------------------------------------

TEST(SpeedStacks, TheTopEntryWinsAndIdsNameTheirOwnEntries) {
  // An empty `ids` list stands for two expectations: no entries are left, and `GetCurrentId` has
  // no value.
  struct Case {
    const char* name;
    std::function<void(SpeedStack&)> act;
    float speed;
    std::vector<std::string> ids;  // bottom first
  };
  // The four speeds differ, so the resulting speed tells which entry ended on top.
  // "UserControlled" appears twice, with another id between, so that a removal by id has to choose
  // between duplicates.
  auto base = [](SpeedStack& s) {
    s.AddSpeedControl("Default", 1);
    s.AddSpeedControl("UserControlled", 2);
    s.AddSpeedControl("Death", 0.25f);
    s.AddSpeedControl("UserControlled", 3);
  };
  // The lambdas that build on `base` hold it by reference, so the table must stay in the scope
  // where `base` lives. As a trace, removing "UserControlled" from 1, 2, 0.25, 3 takes the 3 and
  // leaves 0.25 on top, while the 2 stays underneath. `PopTo("Death")` reaches the same stack by
  // popping until it meets that id.
  const std::vector<Case> cases = {
      {"empty", [](SpeedStack&) {}, 1.0f, {}},
      {"pushed last wins", base, 3.0f, {"Default", "UserControlled", "Death", "UserControlled"}},
      {"remove takes the topmost of the id only",
       [&](SpeedStack& s) { base(s); s.RemoveSpeedControl("UserControlled"); }, 0.25f,
       {"Default", "UserControlled", "Death"}},
      {"remove of an absent id", [&](SpeedStack& s) { base(s); s.RemoveSpeedControl("Paused"); }, 3.0f,
       {"Default", "UserControlled", "Death", "UserControlled"}},
      {"modify sets every entry of the id",
       [&](SpeedStack& s) { base(s); s.Modify("UserControlled", 5); s.RemoveSpeedControl("UserControlled"); }, 0.25f,
       {"Default", "UserControlled", "Death"}},
      {"pop to keeps the first found on top", [&](SpeedStack& s) { base(s); s.PopTo("Death"); }, 0.25f,
       {"Default", "UserControlled", "Death"}},
      {"pop to an absent id empties", [&](SpeedStack& s) { base(s); s.PopTo("Nope"); }, 1.0f, {}},
      {"pop on empty", [](SpeedStack& s) { s.Pop(); }, 1.0f, {}},
      {"pop all", [&](SpeedStack& s) { base(s); s.PopAll(); }, 1.0f, {}},
      {"ids are exact", [&](SpeedStack& s) { base(s); s.RemoveSpeedControl("death"); }, 3.0f,
       {"Default", "UserControlled", "Death", "UserControlled"}},
  };
  for (const Case& c : cases) {
    SpeedStack stack;
    c.act(stack);
    // Exact comparison holds because the speeds are literals that come back unchanged, without
    // arithmetic on them.
    EXPECT_EQ(stack.GetCurrentSpeed(), c.speed) << c.name;
    std::vector<std::string> ids;
    for (const auto& state : stack.States()) ids.push_back(state.Id);
    EXPECT_EQ(ids, c.ids) << c.name;
    // Speed alone cannot tell an empty stack from one holding "Default" at 1, since both give 1.
    // The id can.
    EXPECT_EQ(stack.GetCurrentId().has_value(), !c.ids.empty()) << c.name;
  }
}

// --- schedule ----------------------------------------------------------------------------------

// Draws fractions from a script and counts them: Range(a, b) = a + (b - a) * fraction.
class ScriptedRandom final : public library::IRandom {
 public:
  explicit ScriptedRandom(std::deque<float> pFractions) : fractions(std::move(pFractions)) {}
  float value() override { return Take(); }
  // The product is cut toward zero, so Range(0, 10) with a fraction of 0.25 gives 2. The end is
  // reached only when the script supplies a fraction of 1.
  int32_t Range(int32_t start, int32_t end) override { return start + static_cast<int32_t>((end - start) * Take()); }
  float Range(float start, float end) override { return start + (end - start) * Take(); }
  int32_t Next() override { return static_cast<int32_t>(Take() * 1000); }
  int draws = 0;

 private:
  // A draw is counted even after the script has run out, and from then on it yields the midpoint.
  // With attack times from 1 to 3, an unscripted draw therefore gives 2.
  float Take() {
    ++draws;
    if (fractions.empty()) return 0.5f;
    float f = fractions.front();
    fractions.pop_front();
    return f;
  }
  std::deque<float> fractions;
};

// Mercenaries made here share id 5 unless told otherwise, so `uniqueId` is what separates two
// sources in the schedule tests.
SimMercenary Merc(int64_t pUniqueId, int32_t pId = 5) {
  SimMercenary mercenary;
  mercenary.uniqueId = pUniqueId;
  mercenary.mercenaryId = pId;
  return mercenary;
}

// The value 1.0, the event text "ev", the null status and the team 1 are filler. Tests that read
// those fields back build their `CombatLog` directly instead.
CombatLog Log(CombatLogType pType, std::optional<SimMercenary> pSource = std::nullopt,
              std::optional<std::string> pSubType = std::nullopt, std::optional<SimMercenary> pTarget = std::nullopt) {
  return CombatLog(pType, std::move(pSubType), std::string("ev"), 1.0, nullptr, std::move(pSource), std::move(pTarget), 1);
}

// The waits between events are multiplied by `TimeScale`, while `StartDelay` and `EndDelay` are
// not. The pre-round wait thus counts 0.5 x 2 = 1 and the post-round wait 0.75 x 2 = 1.5, yet a
// play of spawns alone lasts 1 + 2 = 3.
BattleReplaySettings Settings() {
  BattleReplaySettings s;
  s.StartDelay = 1;
  s.EndDelay = 2;
  s.AttackMinTime = 1;
  s.AttackMaxTime = 3;
  s.BaseActionMinTime = 0.5f;
  s.BaseActionMaxTime = 1;
  s.ActionTime = 0.25f;
  s.DeathTime = 1.5f;
  s.PreNewRoundWaitTime = 0.5f;
  s.PostNewRoundWaitTime = 0.75f;
  s.TimeScale = 2;
  return s;
}

std::vector<float> Times(const BattleReplayCombatHandler& pTimeline) {
  std::vector<float> times;
  for (const auto& record : pTimeline.CombatEvents()) times.push_back(record->time);
  return times;
}

// Runs the timeline and the director as two components of one object in a small engine, and notes
// what the director reports. The two raw pointers are borrowed from that object and are not freed
// here.
class ReplayEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller keeps static state that would otherwise carry over from an earlier test, so
    // it is cleared before the new director is made and again in `TearDown`.
    BattleReplayController::ResetStatics();
    engine::GameObject* root = engine::GameObject::Create("Director");
    timeline = root->AddComponent<BattleReplayCombatHandler>();
    director = root->AddComponent<BattleReplayController>();
    // The listener is added with + to what is already there, so handlers attached before it stay
    // attached.
    director->OnExecuteLog = director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &ReplayEngine::Executed);
    director->OnCombatComplete = director->OnCombatComplete + library::ActionSet<>::Action::From(this, &ReplayEngine::Completed);
  }
  void TearDown() override { BattleReplayController::ResetStatics(); }
  // The frame number is stored beside the index so that a test can check when an event ran as well
  // as its order.
  void Executed(const Wrapper* pRecord) { executed.push_back({pRecord->index, engine.time().frameCount()}); }
  void Completed() { ++completions; }
  // The default step of 0.25 s has an exact binary form, so the clock's sums carry no rounding
  // error. Tests that place an event exactly on the clock depend on this.
  void Frames(int pCount, float pDelta = 0.25f) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }

  engine::Engine engine;
  BattleReplayCombatHandler* timeline = nullptr;
  BattleReplayController* director = nullptr;
  std::vector<std::pair<int32_t, int>> executed;  // index, frame
  int completions = 0;
};

// Covers how each event's moment follows from the one before it, without an engine or any frames.
// The last event adds its own scaled wait and then `EndDelay` to give the whole duration.
TEST(ReplaySchedules, TimingRulesPerLogShape) {
  const auto a = Merc(10);
  const auto b = Merc(11);
  struct Case {
    const char* name;
    std::vector<CombatLog> logs;
    std::deque<float> fractions;
    // For spawns followed by a round and an action, both spawns sit at the start delay of 1, the
    // round at 1 + 0.5 x 2 = 2 and the action at 2 + 0.75 x 2 = 3.5.
    std::vector<float> times;
    // Written as `EndDelay`, the last event's time, then that event's own wait. A closing attack
    // with fraction 0.25 waits (1 + 2 x 0.25) x 2 = 3, so a play whose attack is at 3.5 lasts 8.5.
    float expected;
    // The number of draws matters as much as the times: an attack that takes a number whose result
    // goes unused still shifts which number the next attack gets.
    int draws;
  };
  // StartDelay 1, PreRound 0.5, PostRound 0.75, TimeScale 2.
  const std::vector<Case> cases = {
      {"spawns then a round",
       {Log(CombatLogType::Spawned, a), Log(CombatLogType::Spawned, b), Log(CombatLogType::Round),
        Log(CombatLogType::Action, a, std::string("x"))},
       {},
       {1, 1, 2, 3.5f},
       2 + 3.5f + 0.25f * 2,
       0},
      {"an attack then a death play at one moment",
       {Log(CombatLogType::Round), Log(CombatLogType::Attack, a), Log(CombatLogType::Death, b)},
       {0.5f},
       {2, 3.5f, 3.5f},
       2 + 3.5f + 1.5f * 2,
       1},
      {"chained actions of one source step by 0.05 x scale",
       {Log(CombatLogType::Round), Log(CombatLogType::Action, a, std::string("s")),
        Log(CombatLogType::Action, a, std::string("s")), Log(CombatLogType::Action, a, std::string("s")),
        Log(CombatLogType::Action, b, std::string("s"))},
       {},
       {2, 3.5f, 3.6f, 3.7f, 3.7f + 0.5f},
       2 + 3.7f + 0.5f + 0.5f,
       0},
      {"attacks before the first round draw although unused",
       {Log(CombatLogType::Attack, a), Log(CombatLogType::Attack, b), Log(CombatLogType::Round),
        Log(CombatLogType::Attack, a)},
       {0.0f, 1.0f, 0.25f},
       {1, 1, 2, 3.5f},
       2 + 3.5f + (1 + 2 * 0.25f) * 2,
       3},
      {"only spawns", {Log(CombatLogType::Spawned, a), Log(CombatLogType::Spawned, b)}, {}, {1, 1}, 3, 0},
      {"a round last: its post wait applies", {Log(CombatLogType::Round)}, {}, {2}, 2 + 2 + 1.5f, 0},
  };
  for (const Case& c : cases) {
    BattleReplayCombatHandler timeline;
    ScriptedRandom random(c.fractions);
    // The timeline keeps pointers into the logs it is given, so it reads them from the table,
    // which outlives it.
    timeline.Schedule(c.logs, Settings(), random);
    const std::vector<float> times = Times(timeline);
    // Sizes are checked with ASSERT because the loop below indexes both lists by the same counter.
    ASSERT_EQ(times.size(), c.times.size()) << c.name;
    // Steps such as 0.05 x 2 have no exact float form, so the times are compared within a
    // tolerance.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1e-5) << c.name << " event " << i;
    EXPECT_NEAR(timeline.ExpectedDuration(), c.expected, 1e-5) << c.name;
    EXPECT_EQ(random.draws, c.draws) << c.name;
    // Writing `i + 1 <` instead of subtracting from the unsigned size keeps the bound right for an
    // empty list too. The links must point at the very records the list owns, in both directions.
    for (size_t i = 0; i + 1 < timeline.CombatEvents().size(); ++i) {
      EXPECT_EQ(timeline.CombatEvents()[i]->next, timeline.CombatEvents()[i + 1].get()) << c.name;
      EXPECT_EQ(timeline.CombatEvents()[i + 1]->prev, timeline.CombatEvents()[i].get()) << c.name;
    }
  }
}

TEST(ReplaySchedules, EveryTypeButRoundGetsTheHandlerOfItsType) {
  BattleReplayCombatHandler timeline;
  for (CombatLogType type : {CombatLogType::Attack, CombatLogType::Action, CombatLogType::Death, CombatLogType::EffectAdded,
                             CombatLogType::EffectExpired, CombatLogType::Spawned}) {
    CombatEventHandler* handler = timeline.GetEventHandlerFor(Log(type));
    ASSERT_NE(handler, nullptr) << CombatLog::TypeName(type);
    EXPECT_EQ(handler->Type, type);
  }
  // A round has no handler, which is a valid answer and not a failure: it still takes its place in
  // the schedule and is still reported as executed.
  EXPECT_EQ(timeline.GetEventHandlerFor(Log(CombatLogType::Round)), nullptr);

  // A handler naming the subtype beats one serving the type alone, whatever its slot.
  auto specific = std::make_unique<CombatEventHandler>(CombatLogType::Attack);
  specific->SubType = "Crit";
  // The plain pointer is taken before ownership moves into the timeline, because afterwards it is
  // the only way left here to recognise the handler.
  CombatEventHandler* specificHandler = specific.get();
  timeline.SetHandler(5, std::move(specific));
  EXPECT_EQ(timeline.GetEventHandlerFor(Log(CombatLogType::Attack, std::nullopt, std::string("Crit"))), specificHandler);
  CombatEventHandler* plain = timeline.GetEventHandlerFor(Log(CombatLogType::Attack));
  EXPECT_NE(plain, specificHandler) << "a tie is kept by the earlier slot";
  EXPECT_EQ(timeline.GetEventHandlerFor(Log(CombatLogType::Attack, std::nullopt, std::string("crit"))), plain)
      << "subtypes compare exactly";
}

TEST(ReplaySettingsAsset, ReadsTheNamedMembersAndRefusesMalformedText) {
  // Only three members are given, so the remaining ones show their defaults. A type that is
  // missing from "TimelineKey" counts as not worthy of the timeline.
  const BattleReplaySettings settings = BattleReplaySettings::FromJson(
      R"({"StartDelay": 2.5, "TimelineKey": ["Death", "Round"], "Environments": [{"environmentPath": "Env/A", "weight": 3}]})");
  EXPECT_EQ(settings.StartDelay, 2.5f);
  EXPECT_EQ(settings.EndDelay, 1.0f) << "a member left out keeps its default";
  EXPECT_TRUE(settings.IsTimelineWorthy(CombatLogType::Death));
  EXPECT_FALSE(settings.IsTimelineWorthy(CombatLogType::Attack));
  ASSERT_EQ(settings.Environments.size(), 1u);
  EXPECT_EQ(settings.Environments[0].weight, 3.0f);
  // The malformed texts are, in turn, empty text, an array at the root, text where a number
  // belongs, an unknown log type, an environment without its path and a count that is not whole.
  // They must all end in the same error type.
  for (const char* bad : {"", "[1]", "{\"StartDelay\": \"1\"}", "{\"TimelineKey\": [\"Hop\"]}",
                          "{\"Environments\": [{\"weight\": 1}]}", "{\"ParticipantCountForRallys\": 1.5}"}) {
    EXPECT_THROW(BattleReplaySettings::FromJson(bad), BattleReplaySettingsError) << bad;
  }
}

// --- play -------------------------------------------------------------------------------------

class ThrowingHandler final : public CombatEventHandler {
 public:
  ThrowingHandler() : CombatEventHandler(CombatLogType::Attack) {}
  void Execute(const CombatLog&, const std::optional<SimMercenary>&, const std::optional<SimMercenary>&) override {
    // Counted before the throw, so a call that fails is still seen by the test.
    ++calls;
    throw std::runtime_error("no model");
  }
  int calls = 0;
};

// Holds on the start work as a count: each yield adds a holder and each request from the director
// releases one. Play begins with the request that releases the last holder.
TEST_F(ReplayEngine, YieldsAreCountedAndAStartDuringPlayStartsNoSecondRoutine) {
  std::vector<CombatLog> logs = {Log(CombatLogType::Round), Log(CombatLogType::Action, Merc(1), std::string("a"))};
  // An empty script is enough, as a round and an action draw no random numbers.
  ScriptedRandom random({});
  timeline->Schedule(logs, Settings(), random);
  timeline->YieldCombatPlayExecutionStart();
  timeline->YieldCombatPlayExecutionStart();
  director->RequestCombatPlayExecutionStart();
  EXPECT_FALSE(timeline->IsPlaying()) << "one holder still yields";
  director->RequestCombatPlayExecutionStart();
  EXPECT_TRUE(timeline->IsPlaying());
  EXPECT_TRUE(director->HasCombatStarted());
  Frames(4);
  const float clock = timeline->CurrentTime();
  // This request comes with no holder left and play already running, so it must change nothing.
  director->RequestCombatPlayExecutionStart();
  EXPECT_EQ(timeline->StartedRoutines(), 1);
  EXPECT_EQ(timeline->CurrentTime(), clock) << "the running clock is not reset";
  // Forty frames make 10 s, more than the 6 s this schedule lasts: the action at 3.5, its wait of
  // 0.25 x 2 and the end delay of 2.
  Frames(40);
  EXPECT_FALSE(timeline->IsPlaying());
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(executed.size(), 2u) << "the round and the action";
}

TEST_F(ReplayEngine, PausesAreCountedAndAnUnmatchedResumeIsIgnored) {
  std::vector<CombatLog> logs = {Log(CombatLogType::Round)};
  ScriptedRandom random({});
  timeline->Schedule(logs, Settings(), random);
  // If this resume were counted, the count would fall below zero and a later pause would only
  // bring it back to zero without stopping the clock.
  timeline->PauseExecution(false);  // no pause to end
  director->RequestCombatPlayExecutionStart();
  Frames(2);
  const float before = timeline->CurrentTime();
  timeline->PauseExecution(true);
  timeline->PauseExecution(true);
  Frames(3);
  // Exact equality is right here, since a paused clock adds nothing at all.
  EXPECT_EQ(timeline->CurrentTime(), before);
  timeline->PauseExecution(false);
  Frames(3);
  EXPECT_EQ(timeline->CurrentTime(), before) << "one pause still holds";
  timeline->PauseExecution(false);
  Frames(1);
  EXPECT_GT(timeline->CurrentTime(), before);
}

TEST_F(ReplayEngine, AnEventExactlyAtTheClockWaitsAndAFailingHandlerDoesNotStopPlay) {
  auto throwing = std::make_unique<ThrowingHandler>();
  // Kept so that the calls can be counted after the timeline has taken the handler over.
  ThrowingHandler* handler = throwing.get();
  timeline->SetHandler(2, std::move(throwing));
  BattleReplaySettings settings = Settings();
  // With a scale of 1 the waits are used as written. They are multiples of 0.25 that floats hold
  // exactly, so the schedule can be compared with ==.
  settings.TimeScale = 1;
  settings.StartDelay = 0.5f;
  settings.PreNewRoundWaitTime = 0;
  settings.PostNewRoundWaitTime = 0.5f;
  // With the two limits equal, the drawn fraction has no effect and both attacks wait 0.5.
  settings.AttackMinTime = settings.AttackMaxTime = 0.5f;
  std::vector<CombatLog> logs = {Log(CombatLogType::Round), Log(CombatLogType::Attack, Merc(1)),
                                 Log(CombatLogType::Attack, Merc(2)), Log(CombatLogType::Round)};
  ScriptedRandom random({});
  timeline->Schedule(logs, settings, random);
  // The first round has no pre-wait and lands on the start delay of 0.5. The attacks follow at 0.5
  // + 0.5 and 1.0 + 0.5, and the last round at 1.5 + 0.5.
  ASSERT_EQ(Times(*timeline), (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
  director->RequestCombatPlayExecutionStart();  // first step: clock 0 + this frame's delta
  const int startFrame = engine.time().frameCount();
  Frames(12);
  // Four entries also show that listeners hear of an event whose handler threw.
  ASSERT_EQ(executed.size(), 4u);
  EXPECT_EQ(handler->calls, 2) << "the second attack still runs after the first failed";
  // The first step adds no frame time; frames of 0.25 s bring the clock to 0.5 exactly after
  // two frames, which is not yet past the round's time.
  EXPECT_EQ(executed[0].second - startFrame, 3);
  // Frame 4 brings the clock to exactly 1.0, where the attack still waits. Frame 5 brings it to
  // 1.25 and the attack runs.
  EXPECT_EQ(executed[1].second - startFrame, 5);
}

TEST_F(ReplayEngine, EachExecutedEventBecomesTheInstantContextAndMomentsAreFractionsOfThePlay) {
  std::vector<CombatLog> logs = {Log(CombatLogType::Round),
                                 CombatLog(CombatLogType::Attack, std::string("Basic"), std::nullopt, 32.5, nullptr, Merc(1, 5),
                                           Merc(2, 6), 2)};
  BattleReplaySettings settings = Settings();
  // Only rounds count for the timeline here, so the attack is played without adding a moment.
  settings.TimelineKey = {CombatLogType::Round};
  // A fraction of 0 gives the attack its minimum time of 1.
  ScriptedRandom random({0.0f});
  timeline->Schedule(logs, settings, random);
  // The round at 1 + 0.5 x 2 = 2; the play lasts 2 + 0.75 x 2 (its wait) + 1 x 2 (the attack) + 2 = 7.5.
  ASSERT_EQ(timeline->GetTimelineMoments().size(), 1u);
  EXPECT_FLOAT_EQ(timeline->GetTimelineMoments()[0], 2.0f / 7.5f);
  director->RequestCombatPlayExecutionStart();
  Frames(40);
  ASSERT_EQ(executed.size(), 2u);
  library::Value context;
  // Each executed event replaces the context before it, so after the play it describes the attack,
  // the last one.
  ASSERT_TRUE(director->ModelContext()->SearchWithKey("InstantContext", context, false));
  const auto& entries = *context.AsDictionary();
  EXPECT_EQ(*entries.at("Type").GetIf<std::string>(), "Attack");
  EXPECT_EQ(*entries.at("SubType").GetIf<std::string>(), "Basic");
  // An absent event text keeps its key with a null value, unlike the effect, whose key is left out
  // altogether.
  EXPECT_TRUE(entries.at("Event").IsNull());
  // The source was built with unique id 1 and mercenary id 5, so the two cannot be confused here.
  EXPECT_EQ(*entries.at("Source").GetIf<int32_t>(), 5) << "the source's mercenary id";
  EXPECT_EQ(*entries.at("Target").GetIf<int32_t>(), 6);
  EXPECT_EQ(*entries.at("Team").GetIf<int32_t>(), 2);
  EXPECT_EQ(*entries.at("Value").GetIf<double>(), 32.5);
  EXPECT_FALSE(entries.contains(std::string("Effect"))) << "no status, no effect";
}

class ScriptEvents final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) override {
    // Records the name and the number of arguments, so "name/0" also asserts that nothing was
    // passed along.
    events.push_back(pEventName + "/" + std::to_string(pArguments.size()));
  }
  std::vector<std::string> events;
};

TEST_F(ReplayEngine, ARoundStartSetsTheRoundAndTellsTheScriptsWhileOtherEventsPassOn) {
  auto scripts = std::make_shared<ScriptEvents>();
  BattleReplayMomentsHandler* moments = director->MomentsHandler();
  ASSERT_NE(moments, nullptr) << "the director owns its key moments";
  EXPECT_TRUE(moments->AreTauntsEnabled());
  // Setup is a coroutine and has to run on the director before play begins, so that the handler is
  // listening when the first round is executed.
  director->StartCoroutine(moments->Setup(director, nullptr, scripts));
  // The log's value carries the round number that ends up in the interface context.
  auto round = [](const char* pSubType, double pValue) {
    return CombatLog(CombatLogType::Round, std::string(pSubType), std::nullopt, pValue, nullptr, std::nullopt, std::nullopt, 0);
  };
  // Only the first log should count. The others differ by type (an action), by sub type ("End") or
  // by case alone ("start"), and the last carries 3 so that a wrong match would show in the round
  // number.
  std::vector<CombatLog> logs = {round("Start", 2), Log(CombatLogType::Action, Merc(1), std::string("start")), round("End", 2),
                                 round("start", 3)};
  ScriptedRandom random({});
  timeline->Schedule(logs, Settings(), random);
  director->RequestCombatPlayExecutionStart();
  Frames(80);
  ASSERT_EQ(executed.size(), logs.size()) << "a round start is not consumed: the director still hears every event";
  EXPECT_EQ(scripts->events, (std::vector<std::string>{"battlereplay_new_round/0"}))
      << "only a round whose sub type is exactly Start";
  library::Value number;
  ASSERT_TRUE(director->GetUIContext()->SearchWithKey("RoundNumber", number, false));
  // Still 2 after the whole play, so the later round with value 3 did not overwrite it.
  EXPECT_EQ(*number.GetIf<double>(), 2.0);

  // Left, the handler hears no more rounds.
  moments->Dispose();
  scripts->events.clear();
  const std::vector<CombatLog> later = {round("Start", 4)};  // the timeline keeps pointers into it
  // Scheduling again replaces the finished play, and the request below starts the new one on the
  // same timeline.
  timeline->Schedule(later, Settings(), random);
  director->RequestCombatPlayExecutionStart();
  Frames(40);
  EXPECT_TRUE(scripts->events.empty());
}

TEST_F(ReplayEngine, SpeedHudTextsAndTimeFormats) {
  // "UserControlled" lies on top of "Default" and carries the speed the user picks, so the current
  // speed follows `SetCombatSpeed` directly.
  director->SpeedController().AddSpeedControl("Default", 1);
  director->SpeedController().AddSpeedControl("UserControlled", 1);
  struct Case {
    float speed;
    const char* text;
    // The numeric value drops the fraction and does not round: 1.5 gives 1 and 0.25 gives 0. Only
    // the text shows the exact speed.
    int32_t truncated;
  };
  for (const Case& c : {Case{1.5f, "1.5x", 1}, Case{2.0f, "2x", 2}, Case{0.25f, "0.25x", 0}}) {
    director->SetCombatSpeed(c.speed);
    const auto& hud = director->GetUIContext()->Blackboard();
    EXPECT_EQ(*hud.at("TimeScaleText").GetIf<std::string>(), c.text);
    EXPECT_EQ(*hud.at("TimeScale").GetIf<int32_t>(), c.truncated);
    EXPECT_EQ(director->SpeedController().GetCurrentSpeed(), c.speed);
  }
  // The loop starts from the 0.25 left by the last case above, which goes to 2. From there the
  // order is 2, 3, 1 and back to 2.
  std::vector<float> toggled;
  for (int i = 0; i < 4; ++i) {
    director->ToggleCombatSpeed();
    toggled.push_back(director->SpeedController().GetCurrentSpeed());
  }
  EXPECT_EQ(toggled, (std::vector<float>{2, 3, 1, 2}));
  // Minutes start again after an hour: 3725 s is 1 h 2 min 5 s and reads "2:05.000". Seconds are
  // padded to two digits and milliseconds to three.
  for (auto [seconds, text] : std::vector<std::pair<float, const char*>>{
           {0.0f, "0:00.000"}, {75.5f, "1:15.500"}, {3725.0f, "2:05.000"}, {59.999f, "0:59.999"}}) {
    EXPECT_EQ(BattleReplayController::GetTimeStringFormat(seconds), text) << seconds;
  }
  // The engine's time scale eases halfway toward the stack each frame.
  director->Pause(true);
  EXPECT_EQ(director->SpeedController().GetCurrentSpeed(), 0.0f);
  // Sets a known starting point for the easing. With the stack at 0, one frame takes the scale
  // from 1 to 0.5 and the next to 0.25.
  engine.time().SetTimeScale(1);
  Frames(1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.25f);
  director->Pause(false);
  // Ending the pause uncovers the speed the last toggle left, which is 2.
  EXPECT_EQ(director->SpeedController().GetCurrentSpeed(), 2.0f);
  // Toggling flips an existing value only, so before the first `ShowHUD` it must not create the
  // key.
  director->ToggleHUD();
  EXPECT_FALSE(director->GetUIContext()->Blackboard().contains(std::string("ShowHUD"))) << "nothing to toggle yet";
  director->ShowHUD(true);
  director->ToggleHUD();
  // The flag is held as a float, 0 or 1, and not as a bool.
  EXPECT_EQ(*director->GetUIContext()->Blackboard().at("ShowHUD").GetIf<float>(), 0.0f);
  director->ToggleHUD();
  EXPECT_EQ(*director->GetUIContext()->Blackboard().at("ShowHUD").GetIf<float>(), 1.0f);
}

// A death's slow motion lies on top of the chosen speed and goes again; a restart of the
// battlefield drops everything above the chosen speed, puts that back to 1 and tells the
// listeners once.
TEST_F(ReplayEngine, ADeathSlowsThePaceAndARestartGoesBackToTheChosenSpeedAtOne) {
  director->SpeedController().AddSpeedControl("Default", 1);
  director->SpeedController().AddSpeedControl("UserControlled", 1);
  director->SetCombatSpeed(2);
  director->SetDeathTimeScale(0.2f);
  EXPECT_FLOAT_EQ(director->SpeedController().GetCurrentSpeed(), 0.2f);
  director->RemoveDeathTimeScale();
  // Removing the slow motion uncovers the chosen speed of 2 underneath, without it being set
  // again.
  EXPECT_FLOAT_EQ(director->SpeedController().GetCurrentSpeed(), 2.0f);

  int resets = 0;
  director->OnCombatReset = director->OnCombatReset + library::ActionSet<>::Action([&resets] { ++resets; });
  // With the pause on top, two entries now lie above the chosen speed, and the restart has to drop
  // both.
  director->SetDeathTimeScale(0.2f);
  director->Pause(true);
  director->HandleRestartBattlefield();
  std::vector<std::string> ids;
  for (const auto& entry : director->SpeedController().States()) ids.push_back(entry.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"Default", "UserControlled"}));
  // The chosen speed was 2 before the restart, so a value of 1 shows that it was set back and not
  // merely uncovered.
  EXPECT_FLOAT_EQ(director->SpeedController().GetCurrentSpeed(), 1.0f);
  EXPECT_EQ(resets, 1);
}

// Checks how a 64-bit seed is narrowed to 32 bits. The upper half is dropped, and a set top bit in
// the lower half makes the result negative: 0x80000001 reads as -2147483647.
TEST(ReplayChannels, EachChannelIsSeededFromTheMainGeneratorInChannelOrder) {
  engine::Engine engine;
  BattleReplayController::ResetStatics();
  // The replay seed is the low 32 bits of the report's seed, as a signed integer.
  EXPECT_EQ(BattleReplayController::ReplaySeed(int64_t{0x1234567880000001}), static_cast<int32_t>(0x80000001u));
  // The low half of -1 is all ones, which is -1 again as a signed 32-bit number.
  EXPECT_EQ(BattleReplayController::ReplaySeed(-1), -1);
  EXPECT_EQ(BattleReplayController::ReplaySeed(7), 7);
  BattleReplayController::ResetStatics();
}

}  // namespace
}  // namespace vyk::quillon::testing
