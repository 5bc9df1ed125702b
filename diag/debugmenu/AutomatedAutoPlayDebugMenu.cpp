/*
 * Draws the page that picks an autoplay sequence and switches recording on and off. The page keeps
 * only a typed name, a marked name and a recording flag; playback and recorded presses belong to
 * AutomatedAutoPlay, which the buttons tell to clear its queue or its presses. AvailableSequences
 * rebuilds the list from two folders, and a row is marked by comparing its sequence name with the
 * marked one.
 */
#include "diag/debugmenu/AutomatedAutoPlayDebugMenu.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/devtools/AutomatedAutoPlay.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::debug {

using engine::GUI;
namespace fs = std::filesystem;

namespace {
// The regular files of a folder with that extension (any when empty), sorted by name.
std::vector<fs::path> FilesOf(const fs::path& pFolder, const std::string& pExtension) {
  std::vector<fs::path> files;
  std::error_code error;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends and
  // the files found so far are returned.
  for (fs::directory_iterator it(pFolder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (!pExtension.empty() && it->path().extension() != pExtension) continue;
    files.push_back(it->path());
  }
  // Directory iteration has no defined order, so without the sort the rows could change places
  // between drawings or devices.
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

// Only the last dot counts: "boss.v2.txt" gives "boss.v2", and a name that starts with its only
// dot gives an empty string.
std::string AutomatedAutoPlayDebugMenu::SequenceNameOf(const std::string& pFileName) {
  const size_t dot = pFileName.rfind('.');
  return dot == std::string::npos ? pFileName : pFileName.substr(0, dot);
}

std::vector<AutomatedAutoPlayDebugMenu::Entry> AutomatedAutoPlayDebugMenu::AvailableSequences() {
  std::vector<Entry> entries;
  if (!engine::Resources::Folder().empty()) {
    // A built-in text asset is named by its file name without the extension.
    for (const fs::path& asset : FilesOf(fs::path(engine::Resources::Folder()) / DEFAULT_SEQUENCES, "")) {
      const std::string name = asset.stem().string();
      entries.push_back({name, name});
    }
  }
  for (const fs::path& file : FilesOf(AutomatedAutoPlay::FilePath(), ".txt")) {
    const std::string name = file.filename().string();
    // The label keeps the extension but the sequence does not, so a built-in "tutorial" and a file
    // "tutorial.txt" are separate rows that get marked together.
    entries.push_back({name, SequenceNameOf(name)});
  }
  return entries;
}

void AutomatedAutoPlayDebugMenu::OnEnable() {
  std::error_code ignored;
  // A failure is ignored because the listing copes with a missing folder by showing no files.
  fs::create_directories(AutomatedAutoPlay::FilePath(), ignored);
}

void AutomatedAutoPlayDebugMenu::Draw(float /*pScreenWidth*/) { DrawCommonWindow(TITLE, [this] { DrawWindow(); }); }

void AutomatedAutoPlayDebugMenu::DrawWindow() {
  // Half the screen, at most 200: a width of 320 gives 160, and 1080 gives 200.
  const float width = std::min(200.0F, static_cast<float>(engine::Screen::width()) / 2);
  GUI::BeginHorizontal(width);
  GUI::BeginVertical();
  GUI::Space(4);
  GUI::BeginHorizontal();
  GUI::Label("Sequence Name");
  sequenceName = GUI::TextField(sequenceName, width);
  GUI::EndHorizontal();
  GUI::BeginHorizontal();
  // The button call stands first in the condition so that it is drawn during recording as well;
  // the other way round, the short circuit would make it vanish from the row.
  if (GUI::Button("Play Sequence", 0) && !isRecording) {
    AutomatedAutoPlay::ClearCurrentPlayback();
    lastLoadedSequence = sequenceName;
  }
  if (GUI::Button("Stop Sequence", 0) && !isRecording) AutomatedAutoPlay::ClearCurrentPlayback();
  if (isRecording) {
    // The background colour is shared GUI state, so it is saved here and put back after the red
    // button, or the controls that follow would turn red too.
    const engine::Color background = GUI::backgroundColor();
    GUI::SetBackgroundColor(engine::Color{1, 0, 0, 1});
    if (GUI::Button("Stop Recording", 0)) isRecording = false;
    GUI::SetBackgroundColor(background);
  } else if (GUI::Button("Start Recording", 0)) {
    AutomatedAutoPlay::ClearTaggedButtonsPressed();
    isRecording = true;
  }
  GUI::EndHorizontal();
  GUI::Space(4);
  GUI::Label("Available On Disk");
  scrollPosition = GUI::BeginScrollView(scrollPosition);
  for (const Entry& entry : AvailableSequences()) {
    // The empty check keeps a row whose sequence name is empty from being marked before anything
    // was chosen.
    const bool marked = !lastLoadedSequence.empty() && entry.sequence == lastLoadedSequence;
    const engine::Color background = GUI::backgroundColor();
    if (marked) GUI::SetBackgroundColor(engine::Color{0, 1, 0, 1});
    // This row's colour was settled before the click, so it turns green at the next drawing.
    if (GUI::Button(entry.label, 0)) lastLoadedSequence = entry.sequence;
    GUI::SetBackgroundColor(background);
  }
  GUI::EndScrollView();
  GUI::EndVertical();
  GUI::EndHorizontal();
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
