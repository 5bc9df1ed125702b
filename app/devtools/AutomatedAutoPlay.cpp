/*
 * Keeps three process-wide lists: ids waiting for playback, ids announced as expected presses, and
 * ids recorded. An announced id moves to the recorded list when its button is pressed, and an
 * export writes that list to a file that an import later appends to the playback queue. Update
 * takes ids from the front of that queue one at a time; the id being pressed is held in the
 * component until its click, so that OnDisable can put it back.
 */
#include "app/devtools/AutomatedAutoPlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

// Outside the debug guard because ClearCurrentPlayback uses it in every build.
std::deque<std::string>& Playback() {
  static std::deque<std::string> queue;
  return queue;
}

#if defined(VYK_DEBUG)
constexpr std::string_view kFilter = "Utility";

std::vector<std::string>& Recorded() {
  static std::vector<std::string> list;
  return list;
}

std::deque<std::string>& Announced() {
  static std::deque<std::string> queue;
  return queue;
}

// Both kinds of slash are refused on every platform: "run1" passes, "a/b" and "a\b" do not.
bool IsPlainFileName(std::string_view pName) {
  if (pName.empty() || pName == "." || pName == "..") return false;
  return std::none_of(pName.begin(), pName.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// Compares with fixed ASCII characters, so the bytes of a non-ASCII id never count as blanks,
// whatever the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
#endif

}  // namespace

void AutomatedAutoPlay::ClearCurrentPlayback() { Playback().clear(); }

void AutomatedAutoPlay::Start() {
  // The debug menu (or a scene) activates the tool when it is wanted.
  gameObject()->SetActive(false);
}

#if defined(VYK_DEBUG)

void AutomatedAutoPlay::QueueCommandLibrary(std::string_view pScriptingTag) {
  Announced().emplace_back(pScriptingTag);
}

void AutomatedAutoPlay::HandleScriptingTagButtonPressed(const ScriptingTag* pScriptingTag) {
  if (pScriptingTag == nullptr) return;
  auto& announced = Announced();
  // Order matters: with "A" and "B" announced, a press of B is ignored until A has been pressed
  // and removed from the front.
  if (announced.empty() || announced.front() != pScriptingTag->GetRawID()) return;
  Recorded().push_back(pScriptingTag->GetRawID());
  announced.pop_front();
}

std::string AutomatedAutoPlay::FilePath() {
  return engine::Application::persistentDataPath() + "/" + std::string(FOLDER_NAME);
}

// The empty result is the refusal signal that ImportFile and ExportFile test before they touch the
// disk.
std::string AutomatedAutoPlay::RecordingPath(std::string_view pFileName) {
  if (!IsPlainFileName(pFileName)) return {};
  return FilePath() + "/" + std::string(pFileName) + ".txt";
}

void AutomatedAutoPlay::ImportFile(std::string_view pFileName) {
  const std::string path = RecordingPath(pFileName);
  if (path.empty()) {
    Debug::LogError(kFilter, fmt::format("Auto-play: refused recording name \"{}\"", pFileName));
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // a missing recording is not an error
  // Lines are gathered here first, so a read error part way leaves the playback queue as it was.
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so a recording with Windows line ends keeps a '\r' that
    // would stop the id from matching its tag.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (in.bad()) return;  // unreadable: nothing half-read is queued
  auto& queue = Playback();
  // Appends: ids already waiting are played before the imported ones.
  for (auto& read : lines) queue.push_back(std::move(read));
}

void AutomatedAutoPlay::ImportFileFromContent(std::string_view pContent) {
  auto& queue = Playback();
  std::size_t at = 0;
  while (at < pContent.size()) {
    while (at < pContent.size() && IsBlank(pContent[at])) ++at;
    const std::size_t start = at;
    while (at < pContent.size() && !IsBlank(pContent[at])) ++at;
    // The test drops the empty piece left by trailing blanks: "a  b " queues "a" and "b" only.
    if (at > start) queue.emplace_back(pContent.substr(start, at - start));
  }
}

bool AutomatedAutoPlay::ExportFile(std::string_view pFileName) {
  const auto& recorded = Recorded();
  if (recorded.empty()) return false;
  const std::string path = RecordingPath(pFileName);
  if (path.empty()) {
    Debug::LogError(kFilter, fmt::format("Auto-play: refused recording name \"{}\"", pFileName));
    return false;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error is not checked here: without the folder the stream below fails to open, and that is
  // reported.
  fs::create_directories(FilePath(), ec);
  const std::string temporary = path + ".tmp";
  {
    // The block closes the file before the rename, which Windows can refuse for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& id : recorded) out << id << '\n';
    // Pushes buffered data out now, so that a full disk shows up in the check below and not in the
    // destructor, which would hide it.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temporary, ec);
      Debug::LogError(kFilter, fmt::format("Auto-play: could not write the recording \"{}\"", path));
      return false;
    }
  }
  // The rename overwrites ec, so an earlier error from creating the folder cannot be taken for a
  // failed rename.
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    Debug::LogError(kFilter, fmt::format("Auto-play: could not replace the recording \"{}\"", path));
    return false;
  }
  return true;
}

void AutomatedAutoPlay::ClearRecordedPresses() {
  Recorded().clear();
  Announced().clear();
}

void AutomatedAutoPlay::ClearTaggedButtonsPressed() { Recorded().clear(); }

const std::vector<std::string>& AutomatedAutoPlay::TaggedButtonsPressed() { return Recorded(); }
const std::deque<std::string>& AutomatedAutoPlay::PlaybackTagsQueue() { return Playback(); }
const std::deque<std::string>& AutomatedAutoPlay::CommandLibraryQueue() { return Announced(); }

void AutomatedAutoPlay::Update() {
  if (!Playback().empty()) EvaluateScriptingTags();
}

void AutomatedAutoPlay::EvaluateScriptingTags() {
  if (isEvaluating) return;
  auto& queue = Playback();
  if (queue.empty() || !isActiveAndEnabled()) return;
  const auto& tags = ScriptingTag::LiveTags();
  if (tags.empty()) return;
  // Only the front id is looked for, which keeps the recorded order even when the tag of a later
  // id is already live.
  const auto match = std::find_if(tags.begin(), tags.end(), [&](const ScriptingTag* t) { return t->GetRawID() == queue.front(); });
  if (match == tags.end()) return;  // the head waits for its tag
  // The id and the flag are set before the routine starts, so a deactivation from then on finds
  // the press to put back.
  pressInProgress = std::move(queue.front());
  queue.pop_front();
  isEvaluating = true;
  pressRoutine = StartCoroutine(PressRoutine(engine::Ref<ScriptingTag>(*match)));
}

// The tag may be destroyed during the delay, so it is held as a Ref and looked up again
// afterwards; if it is gone or has no button, the search moves to this component's parent.
engine::Routine AutomatedAutoPlay::PressRoutine(engine::Ref<ScriptingTag> pTag) {
  co_await engine::WaitForSeconds{DELAY_BETWEEN_PRESSES};
  engine::Button* button = nullptr;
  if (ScriptingTag* tag = pTag.Get()) button = tag->gameObject()->GetComponentInChildren<engine::Button>();
  if (button == nullptr) {
    if (engine::Transform* parent = transform()->parent()) {
      button = parent->gameObject()->GetComponentInChildren<engine::Button>();
    }
  }
  // Cleared before the click: a listener that fails (or deactivates this tool) must not leave
  // the playback blocked.
  isEvaluating = false;
  // Also cleared before the click: if the listener deactivates this object, OnDisable finds no
  // press in progress and does not queue the same id a second time.
  pressInProgress.clear();
  if (button != nullptr) button->onClick.Invoke();
}

void AutomatedAutoPlay::OnDisable() {
  if (!isEvaluating) return;
  // The press was cut short: the engine stops this object's routines when it is deactivated.
  StopCoroutine(pressRoutine);
  // Goes to the front: with A in progress and B, C waiting, the queue becomes A, B, C. A then
  // waits its full delay again.
  Playback().push_front(std::move(pressInProgress));
  pressInProgress.clear();
  isEvaluating = false;
}

#endif  // VYK_DEBUG

}  // namespace vyk::quillon
