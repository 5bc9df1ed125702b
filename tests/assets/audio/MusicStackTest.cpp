// The music stack and context music, with the real context manager stepped on engine frames.
#include <gtest/gtest.h>

#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/EngineHeartbeat.h"
#include "assets/audio/VYKMusicStack.h"
#include "log/Debug.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// Follows which music is asked for as sources enter and leave one shared stack. A source is pushed
// when its object is enabled and popped when it is disabled or destroyed; the top one's music
// plays, and a change of top takes effect a frame later. The second kind of source is a follower
// that listens to the context manager and puts itself on the stack with the music paired to the
// current context. The stack is static, so each test takes its sources off again before it ends.
class MusicStackTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
    // The context manager is built on this heartbeat object, so it needs the object for as long as
    // it lives. TearDown therefore drops the manager before the base fixture clears up.
    auto* heartbeat = engine::GameObject::Create("ContextHeartbeat")->AddComponent<library::EngineHeartbeat>();
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    base = Music("Music_Base");
    map = Music("Music_Map");
    lobby = Music("Music_Lobby");
  }
  void TearDown() override {
    contexts.reset();
    AudioFixture::TearDown();
  }
  std::shared_ptr<VYKSimpleMusicEvent> Music(const std::string& pName) {
    auto event = std::make_shared<VYKSimpleMusicEvent>(pName);
    // A minute of sound outlasts the few frames a test steps, so no music ends by itself and every
    // change comes from the stack.
    event->clip = IndirectAudioClip(WriteClip(pName, 60));
    return event;
  }
  // The music last asked for: the pending event of a cross-fade, else the current one.
  std::shared_ptr<VYKAudioEvent> Requested() {
    // During a cross-fade the current event is still the old music, so checking it alone would
    // give the wrong answer for as long as the fade lasts.
    return musicSource->NextEvent() ? musicSource->NextEvent() : musicSource->currentEvent();
  }
  VYKMusicStack* StackSource(const std::shared_ptr<VYKAudioEvent>& pEvent) {
    auto* object = engine::GameObject::Create("Stack");
    // The object is made inactive before the component is added. On an active object the component
    // would be enabled at once and pushed before it had an event; this way the test chooses the
    // moment with SetActive(true).
    object->SetActive(false);
    auto* stack = object->AddComponent<VYKMusicStack>();
    stack->eventToPush = pEvent;
    return stack;
  }
  std::shared_ptr<library::BasicContext> Context(const std::string& pName) {
    return std::make_shared<library::BasicContext>(pName);
  }

  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<VYKSimpleMusicEvent> base, map, lobby;
};

TEST_F(MusicStackTest, PoppingTheTopReplaysTheOneBelow_PoppingBelowChangesNothing) {
  VYKMusicStack* a = StackSource(base);
  VYKMusicStack* b = StackSource(map);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Requested(), nullptr) << "played one frame later";
  Step();
  EXPECT_EQ(Requested(), base);
  b->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(Requested(), map);
  b->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Requested(), base) << "A plays its music again";

  b->gameObject()->SetActive(true);
  Step();
  ASSERT_EQ(Requested(), map);
  // The lower source leaves while the upper one plays. Three frames pass so that a replay wrongly
  // started by this pop would have shown.
  a->gameObject()->SetActive(false);
  Step(3);
  EXPECT_EQ(Requested(), map) << "popping a source below the top changes no music";
  EXPECT_EQ(VYKMusicStack::Stack(), (std::vector<iVYKMusicStackSource*>{b}));

  // The same source may be on the stack more than once. The push makes two entries and the pop
  // takes off one, so the entry made by enabling the object is still there for SetActive(false) to
  // remove.
  VYKMusicStack::PushSource(b);
  VYKMusicStack::PopSource(b);
  EXPECT_EQ(VYKMusicStack::Stack(), (std::vector<iVYKMusicStackSource*>{b})) << "one occurrence left";
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(VYKMusicStack::Stack().empty());
}

TEST_F(MusicStackTest, ContextMusicFollowsReplacePushAndPop) {
  VYKMusicStack* lobbySource = StackSource(lobby);
  lobbySource->gameObject()->SetActive(true);
  Step();
  ASSERT_EQ(Requested(), lobby);

  auto* follower = engine::GameObject::Create("ContextMusic")->AddComponent<VYKPushAudioByGameContext>();
  // This is a sound event and not a music event, so its context is paired with something and still
  // counts as having no music.
  auto battleSound = GroupEvent<VYKSimpleSoundEvent>("Battle_Drums", {});
  follower->ContextPairs = {{"PlayerBase", base}, {"Map", map}, {"Battle", battleSound}, {"", lobby}};
  follower->HandleGameContextBound(contexts);

  contexts->PushContext(Context("PlayerBase"));
  Step(4);
  EXPECT_EQ(Requested(), base);
  // The two entries are the lobby source at the bottom and the follower above it. The follower is
  // one source whatever the context, so the number stays at 2 when the context is replaced.
  EXPECT_EQ(VYKMusicStack::Stack().size(), 2u);

  contexts->ReplaceContext(Context("Map"));
  Step(4);
  EXPECT_EQ(Requested(), map) << "the finish popped it, the start pushed it with the map's music";
  EXPECT_EQ(VYKMusicStack::Stack().size(), 2u);

  contexts->PushContext(Context("Battle"));
  Step(4);
  EXPECT_EQ(follower->CurrentMusic(), nullptr) << "a context without music takes it off the stack";
  // The follower has left the stack by now, but the source below plays one frame after it becomes
  // the top, hence this extra step.
  Step();
  EXPECT_EQ(Requested(), lobby) << "the source below plays again";

  // Popping the battle context makes the map context active again without a new start, so the
  // follower has to react to activation as well.
  contexts->PopContext();
  Step(4);
  EXPECT_EQ(Requested(), map) << "the map's activation pushed it again";
  EXPECT_EQ(follower->CurrentMusic(), map);

  follower->OnReset();
  EXPECT_EQ(follower->CurrentMusic(), nullptr);
  EXPECT_EQ(VYKMusicStack::Stack().size(), 1u) << "a game reset takes context music off the stack";
  lobbySource->gameObject()->SetActive(false);
  // The follower lets go of the context manager before the manager's heartbeat goes.
  engine::DestroyImmediate(follower->gameObject());
}

TEST_F(MusicStackTest, TwoConsecutiveContextsWithMusicKeepTheStack_ANameGivenTwiceIsASetupError) {
  std::vector<std::string> errors;
  // The sink refers to a local list, so it is put back as soon as the bindings have been read.
  // Only errors raised while binding are counted.
  auto previous = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  auto* follower = engine::GameObject::Create("ContextMusic")->AddComponent<VYKPushAudioByGameContext>();
  // The two entries for "Map" name different music, so the later check for the map's music also
  // proves that the first entry was kept, not just that an error was logged.
  follower->ContextPairs = {{"PlayerBase", base}, {"Map", map}, {"Map", lobby}};
  follower->HandleGameContextBound(contexts);
  Debug::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "The context \"Map\" is given music twice; the first holds");

  contexts->PushContext(Context("PlayerBase"));
  Step(4);
  // The first context is still open beneath this one, so the follower is already on the stack and
  // only changes its music. A second push would make the size 2.
  contexts->PushContext(Context("Map"));
  Step(4);
  EXPECT_EQ(Requested(), map);
  EXPECT_EQ(VYKMusicStack::Stack().size(), 1u) << "the second start played at once, the stack unchanged";
  engine::DestroyImmediate(follower->gameObject());
  EXPECT_TRUE(VYKMusicStack::Stack().empty());
}

// A window with music of its own: its template holds the stack component, and each copy the
// window system makes of it is a source of its own while it is enabled.
TEST_F(MusicStackTest, ACopiedWindowTemplateIsASourceOfItsOwn_TheTemplateIsNone) {
  VYKMusicStack* below = StackSource(base);
  below->gameObject()->SetActive(true);
  Step();
  ASSERT_EQ(Requested(), base);

  engine::GameObject* window = engine::GameObject::CreateUI("BattleWindow");
  // The template is switched off before the component is added, and its copy starts switched off
  // too, so making the copy puts neither on the stack.
  window->SetActive(false);
  auto* onTemplate = window->AddComponent<VYKMusicStack>();
  onTemplate->eventToPush = map;
  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "a template holding the stack component copies";
  auto* onCopy = copy->GetComponent<VYKMusicStack>();
  ASSERT_NE(onCopy, nullptr);
  ASSERT_NE(onCopy, onTemplate);
  EXPECT_EQ(onCopy->eventToPush, map);
  EXPECT_EQ(VYKMusicStack::Stack(), (std::vector<iVYKMusicStackSource*>{below})) << "neither is enabled yet";

  copy->SetActive(true);
  Step();
  EXPECT_EQ(Requested(), map) << "the open window plays its music";
  EXPECT_EQ(VYKMusicStack::Stack(), (std::vector<iVYKMusicStackSource*>{below, onCopy}));

  // A second copy made of the open one is one more source, not the same one.
  engine::GameObject* second = engine::Instantiate(copy);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(VYKMusicStack::Stack().size(), 3u);
  // It is on top when it is destroyed, and its removal must take off exactly its own entry,
  // although the open window has the same event.
  engine::DestroyImmediate(second);
  EXPECT_EQ(VYKMusicStack::Stack(), (std::vector<iVYKMusicStackSource*>{below, onCopy}));

  engine::DestroyImmediate(copy);
  EXPECT_EQ(VYKMusicStack::Stack(), (std::vector<iVYKMusicStackSource*>{below})) << "a destroyed window leaves the stack";
  Step();
  EXPECT_EQ(Requested(), base) << "the music below plays again";
  engine::DestroyImmediate(window);
  // The base music's source is still on the shared stack at this point; switching it off leaves
  // the stack empty for the next test.
  below->gameObject()->SetActive(false);
}

}  // namespace
}  // namespace vyk::quillon::testing
