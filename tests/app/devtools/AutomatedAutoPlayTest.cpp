// The auto-play developer tool: recording announced presses, recordings on disk, and playback
// of tagged presses on a hand-stepped engine.

#include "app/devtools/AutomatedAutoPlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// Runs in every build, so it checks just what holds with and without the developer calls. It uses
// no temporary folder, which works because an export with nothing recorded writes no file.
TEST(AutomatedAutoPlayAllBuildsTest, ClearCurrentPlaybackEmptiesTheQueue) {
  // Without VYK_DEBUG the developer calls compile to nothing: nothing is queued or written.
  AutomatedAutoPlay::ClearRecordedPresses();
  // With VYK_DEBUG this queues two ids, so the clear below has something to remove.
  AutomatedAutoPlay::ImportFileFromContent("a b");
  EXPECT_FALSE(AutomatedAutoPlay::ExportFile("anything"));  // nothing recorded
  AutomatedAutoPlay::ClearCurrentPlayback();
#if defined(VYK_DEBUG)
  EXPECT_TRUE(AutomatedAutoPlay::PlaybackTagsQueue().empty());
#endif
}

#if defined(VYK_DEBUG)

using Queue = std::deque<std::string>;
using List = std::vector<std::string>;

// Reads in binary mode, so that line ends are compared exactly as they were written.
std::string ReadAll(const fs::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own data folder and empty playback and press lists. The lists are static and
// outlive a test, so they are cleared before and after it.
class AutomatedAutoPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder = engine::Application::persistentDataPath();
    // The process id and the fixture's address keep test runs that share the temporary folder
    // apart.
    folder = fs::temp_directory_path() / ("vyk-autoplay-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    AutomatedAutoPlay::ClearCurrentPlayback();
    AutomatedAutoPlay::ClearRecordedPresses();
  }
  void TearDown() override {
    AutomatedAutoPlay::ClearCurrentPlayback();
    AutomatedAutoPlay::ClearRecordedPresses();
    // The data path belongs to the process, so the earlier one is put back before the folder is
    // deleted.
    engine::Application::SetPersistentDataPath(previousFolder);
    std::error_code ec;
    // The error code overload reports a failed removal without throwing out of TearDown.
    fs::remove_all(folder, ec);
  }

  fs::path Recording(const std::string& pName) const { return folder / "AutomatedAutoPlay" / (pName + ".txt"); }

  std::string previousFolder;
  fs::path folder;
};

// Recording works on two lists: QueueCommandLibrary announces an id, and a press of the id at the
// head moves it to the recorded presses. Other presses change neither list.
TEST_F(AutomatedAutoPlayTest, OnlyTheAnnouncedPressAtTheHeadIsRecorded) {
  ScriptingTag build("build_button");
  ScriptingTag close("close_button");
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&build);  // nothing announced
  AutomatedAutoPlay::QueueCommandLibrary("build_button");
  AutomatedAutoPlay::QueueCommandLibrary("close_button");
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&close);  // not the head: not recorded, head kept
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(nullptr);
  ScriptingTag wrongCase("Build_Button");
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&wrongCase);  // ordinal comparison
  EXPECT_TRUE(AutomatedAutoPlay::TaggedButtonsPressed().empty());
  // Four presses were ignored by now: one unannounced, one out of turn, one null and one in the
  // wrong case. Both announcements are still waiting.
  EXPECT_EQ(AutomatedAutoPlay::CommandLibraryQueue(), (Queue{"build_button", "close_button"}));

  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&build);
  // Pressed twice but recorded once, since the first press used up its announcement.
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&build);  // the head is now close_button
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&close);
  EXPECT_EQ(AutomatedAutoPlay::TaggedButtonsPressed(), (List{"build_button", "close_button"}));
  EXPECT_TRUE(AutomatedAutoPlay::CommandLibraryQueue().empty());
}

TEST_F(AutomatedAutoPlayTest, ExportWritesOneIdPerLineAndImportQueuesThemInOrder) {
  EXPECT_FALSE(AutomatedAutoPlay::ExportFile("tutorial"));
  EXPECT_FALSE(fs::exists(Recording("tutorial"))) << "nothing recorded: no file";
  // A refused export does not even create the recordings folder.
  EXPECT_FALSE(fs::exists(folder / "AutomatedAutoPlay"));

  // The id open_shop comes twice, to show that repeated presses are kept as separate entries. Each
  // one is announced just before its press, as otherwise it would not be recorded.
  for (const char* id : {"open_shop", "buy", "open_shop"}) {
    AutomatedAutoPlay::QueueCommandLibrary(id);
    ScriptingTag tag(id);
    AutomatedAutoPlay::HandleScriptingTagButtonPressed(&tag);
  }
  ASSERT_TRUE(AutomatedAutoPlay::ExportFile("tutorial"));
  EXPECT_EQ(ReadAll(Recording("tutorial")), "open_shop\nbuy\nopen_shop\n");

  // Replaces an existing recording whole.
  std::ofstream(Recording("old"), std::ios::binary) << "x\ny\nz\nw\nv\n";
  // Exporting does not use up the recorded presses: the same three go into a second file.
  ASSERT_TRUE(AutomatedAutoPlay::ExportFile("old"));
  // An export that appended would have left the old lines x to v at the top.
  EXPECT_EQ(ReadAll(Recording("old")), "open_shop\nbuy\nopen_shop\n");
  // No temporary file may stay behind next to the finished recording.
  EXPECT_FALSE(fs::exists(Recording("old").string() + ".tmp"));

  AutomatedAutoPlay::ImportFile("tutorial");
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue(), (Queue{"open_shop", "buy", "open_shop"}));
  AutomatedAutoPlay::ImportFile("missing");  // ignored
  // The missing file neither added entries nor cleared the three already queued.
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue().size(), 3u);

  // Lines of a file written elsewhere: CRLF ends are lines too; an empty line is an entry.
  std::ofstream(Recording("crlf"), std::ios::binary) << "a\r\n\r\nb";
  // Imports add to the queue, so it is emptied first to see this file's entries alone.
  AutomatedAutoPlay::ClearCurrentPlayback();
  AutomatedAutoPlay::ImportFile("crlf");
  // Both line ends lose their carriage return, the empty middle line stays as an entry, and the
  // last line counts without a line end.
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue(), (Queue{"a", "", "b"}));
}

TEST_F(AutomatedAutoPlayTest, ARecordingNameNeverLeavesTheRecordingsFolder) {
  AutomatedAutoPlay::QueueCommandLibrary("press");
  ScriptingTag tag("press");
  AutomatedAutoPlay::HandleScriptingTagButtonPressed(&tag);
  // Lies one level above the recordings, where "../outside" would lead. Its content shows whether
  // an export wrote there, and the playback queue whether an import read it.
  std::ofstream(folder / "outside.txt", std::ios::binary) << "secret\n";
  // The length of 3 keeps the null character inside the name; without it the string would end at
  // "a", which is a usable name.
  const std::string names[] = {"", ".", "..", "../outside", "a/b", "a\\b", std::string("a\0b", 3), "/tmp/x"};
  for (const std::string& name : names) {
    // An empty path is the sign of a refused name.
    EXPECT_EQ(AutomatedAutoPlay::RecordingPath(name), "") << name;
    EXPECT_FALSE(AutomatedAutoPlay::ExportFile(name)) << name;
    AutomatedAutoPlay::ImportFile(name);
  }
  EXPECT_TRUE(AutomatedAutoPlay::PlaybackTagsQueue().empty());
  EXPECT_EQ(ReadAll(folder / "outside.txt"), "secret\n");
  // Leading dots alone do not make a name invalid; "..x" is a plain file name inside the folder.
  EXPECT_EQ(AutomatedAutoPlay::RecordingPath("..x"), (folder / "AutomatedAutoPlay" / "..x.txt").string());
}

// Unlike a recording file, where an empty line is an entry, content is split into words: runs of
// white space count as one break and give no empty ids.
TEST_F(AutomatedAutoPlayTest, ImportFromContentSplitsAtAnyWhiteSpace) {
  AutomatedAutoPlay::ImportFileFromContent("  first\tsecond\n\nthird  \r\n\t fourth\n");
  AutomatedAutoPlay::ImportFileFromContent("");
  AutomatedAutoPlay::ImportFileFromContent(" \t\n");
  AutomatedAutoPlay::ImportFileFromContent("fifth");
  // The calls add up in order, and the two without a word between them add nothing.
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue(), (Queue{"first", "second", "third", "fourth", "fifth"}));
}

// A panel with the tool and tagged buttons, stepped by hand at 0.5 s per frame.
class AutoPlaySceneTest : public AutomatedAutoPlayTest {
 protected:
  // The base set-up comes first, so the static lists are already empty when the tool starts.
  void SetUp() override {
    AutomatedAutoPlayTest::SetUp();
    panel = engine::GameObject::Create("Panel");
    auto* toolObject = engine::GameObject::Create("AutoPlay");
    // The parent matters: the tool looks under it for a button when a tag has none.
    toolObject->transform()->SetParent(panel->transform());
    tool = toolObject->AddComponent<AutomatedAutoPlay>();
    Step();  // Start: the tool switches itself off
  }

  // A tagged object whose button (on a child) logs its presses.
  engine::GameObject* TaggedButton(const std::string& pId) {
    auto* object = engine::GameObject::Create(pId + "_object");
    object->AddComponent<ScriptingTag>(pId);
    auto* child = engine::GameObject::Create("Button");
    child->transform()->SetParent(object->transform());
    // The button sits on a child, so playback has to search below the tagged object. The id is
    // captured by value because the listener outlives this call.
    child->AddComponent<engine::Button>()->onClick.AddListener([this, pId] { Pressed(pId); });
    return object;
  }
  // Notes the engine's time with each press; presses and times stay in step, index by index.
  void Pressed(const std::string& pId) {
    presses.push_back(pId);
    times.push_back(engine.time().time());
  }
  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine.Step(0.5f);
  }

  engine::Engine engine;
  engine::GameObject* panel = nullptr;
  AutomatedAutoPlay* tool = nullptr;
  List presses;
  std::vector<float> times;
};

TEST_F(AutoPlaySceneTest, PlaysThePressesBackInOrderAtLeastTwoSecondsApart) {
  EXPECT_FALSE(tool->gameObject()->activeSelf()) << "the tool starts switched off";
  TaggedButton("first");
  TaggedButton("second");
  // The id "second" is queued twice and out of the order of creation, so the result must follow
  // the queue and not the scene.
  AutomatedAutoPlay::ImportFileFromContent("second first second");
  // Four seconds, twice the delay, so an active tool would have pressed by now.
  Step(8);
  EXPECT_TRUE(presses.empty()) << "an inactive tool plays nothing";

  tool->gameObject()->SetActive(true);
  const float activated = engine.time().time();
  // 1.5 s, still short of the two-second delay.
  Step(3);
  EXPECT_TRUE(presses.empty()) << "no press before the delay";
  // Ten more seconds leave room for three presses at least two seconds apart.
  Step(20);
  EXPECT_EQ(presses, (List{"second", "first", "second"}));
  ASSERT_EQ(times.size(), 3u);
  // The delay also comes before the first press, counted from the activation.
  EXPECT_GE(times[0] - activated, 2.0f);
  EXPECT_GE(times[1] - times[0], 2.0f);
  EXPECT_GE(times[2] - times[1], 2.0f);
  EXPECT_TRUE(AutomatedAutoPlay::PlaybackTagsQueue().empty());
  EXPECT_FALSE(tool->IsEvaluating());
}

TEST_F(AutoPlaySceneTest, AHeadWithoutItsTagBlocksUntilClearedOrTheTagAppears) {
  TaggedButton("known");
  AutomatedAutoPlay::ImportFileFromContent("never known");
  tool->gameObject()->SetActive(true);
  Step(20);
  EXPECT_TRUE(presses.empty());
  // The unknown head stays in the queue and is not skipped, so "known" behind it waits although
  // its button exists.
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue(), (Queue{"never", "known"}));

  // The tool stays active through the clear and the new import and goes on with the new queue.
  AutomatedAutoPlay::ClearCurrentPlayback();
  AutomatedAutoPlay::ImportFileFromContent("late known");
  Step(10);
  EXPECT_TRUE(presses.empty());
  TaggedButton("late");  // the head's tag comes into being: playback goes on
  Step(20);
  EXPECT_EQ(presses, (List{"late", "known"}));
}

TEST_F(AutoPlaySceneTest, ATagWithoutAButtonPressesTheFirstButtonUnderTheToolsParent) {
  // The tagged object has no button of its own and none below it, which leads to the search under
  // the tool's parent.
  auto* bare = engine::GameObject::Create("bare");
  bare->AddComponent<ScriptingTag>("bare");
  auto* fallback = engine::GameObject::Create("Fallback");
  fallback->transform()->SetParent(panel->transform());
  fallback->AddComponent<engine::Button>()->onClick.AddListener([this] { Pressed("panel"); });
  AutomatedAutoPlay::ImportFileFromContent("bare");
  tool->gameObject()->SetActive(true);
  Step(10);
  EXPECT_EQ(presses, (List{"panel"}));
}

TEST_F(AutoPlaySceneTest, APressCutShortByDeactivationIsNotLost) {
  TaggedButton("one");
  TaggedButton("two");
  AutomatedAutoPlay::ImportFileFromContent("one two");
  tool->gameObject()->SetActive(true);
  // One second: the tool has taken the head from the queue, but the press is still to come.
  Step(2);  // "one" taken, its delay running
  ASSERT_TRUE(tool->IsEvaluating());
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue(), (Queue{"two"}));
  tool->gameObject()->SetActive(false);
  EXPECT_FALSE(tool->IsEvaluating());
  // Switching off puts the pending id back at the head, ahead of "two", so the order is kept and
  // the press is not dropped.
  EXPECT_EQ(AutomatedAutoPlay::PlaybackTagsQueue(), (Queue{"one", "two"}));
  Step(10);
  EXPECT_TRUE(presses.empty());
  tool->gameObject()->SetActive(true);
  Step(20);
  EXPECT_EQ(presses, (List{"one", "two"}));
}

TEST_F(AutoPlaySceneTest, AFailingClickDoesNotStopThePlayback) {
  auto* failing = engine::GameObject::Create("failing");
  failing->AddComponent<ScriptingTag>("failing");
  failing->AddComponent<engine::Button>()->onClick.AddListener([this] {
    // Logged before the throw, so the list shows that the click took place.
    Pressed("failing");
    throw std::runtime_error("listener failed");
  });
  // Its press proves that playback went on after the listener had thrown.
  TaggedButton("after");
  AutomatedAutoPlay::ImportFileFromContent("failing after");
  tool->gameObject()->SetActive(true);
  Step(20);
  EXPECT_EQ(presses, (List{"failing", "after"}));
}

TEST_F(AutoPlaySceneTest, OnlyLiveTagsArePressed) {
  auto* hidden = TaggedButton("hidden");
  // An inactive object's tag is not live, so its id blocks the head just as an unknown one does.
  hidden->SetActive(false);
  AutomatedAutoPlay::ImportFileFromContent("hidden");
  tool->gameObject()->SetActive(true);
  Step(10);
  EXPECT_TRUE(presses.empty());
  // The id was kept in the queue, so making the tag live again is enough to have it pressed.
  hidden->SetActive(true);
  Step(10);
  EXPECT_EQ(presses, (List{"hidden"}));
  engine::DestroyImmediate(hidden);
  // The destroyed tag left the live list at once, without a frame in between.
  EXPECT_TRUE(ScriptingTag::LiveTags().empty());
}

// A copy of the tool's object (a panel copied from its template) plays the queue back like the
// original; the lists are the process's.
TEST_F(AutoPlaySceneTest, ACopyOfTheToolPlaysTheQueueBack) {
  // The tool switched itself off in SetUp, so the copy is made from an inactive object and has not
  // started yet.
  engine::GameObject* copy = engine::Instantiate(tool->gameObject());
  ASSERT_NE(copy, nullptr) << "the tool has a copy of its own";
  copy->transform()->SetParent(panel->transform());
  // With the original gone, a press can come from the copy alone.
  engine::DestroyImmediate(tool->gameObject());
  TaggedButton("only");
  AutomatedAutoPlay::ImportFileFromContent("only");
  copy->SetActive(true);
  Step();
  EXPECT_FALSE(copy->activeSelf()) << "the copy switches itself off when it starts, as the original did";
  // The first activation was spent on the start, which switched the copy off again; this second
  // one lets it play.
  copy->SetActive(true);
  Step(10);
  EXPECT_EQ(presses, (List{"only"}));
}

#endif  // VYK_DEBUG

}  // namespace
}  // namespace vyk::quillon
