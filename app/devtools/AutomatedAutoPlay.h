#pragma once
// AutomatedAutoPlay: a developer tool that records which tagged buttons a tester pressed and
// plays a recording back by pressing the same buttons again, one every DELAY_BETWEEN_PRESSES
// seconds of game time, in recording order.
//
// Recording: the scripts announce the next expected presses (QueueCommandLibrary); a press of a
// tagged button (HandleScriptingTagButtonPressed) is recorded only when it is the press at the
// head of that queue (ordinal id comparison), which it then consumes. Presses that were not
// announced are not recorded.
//
// Playback: while the component's object is active and tag ids are queued, each frame takes one
// step: unless a press is in progress, it looks for a live ScriptingTag whose id is the queue's
// head; when there is one the head is taken and a press starts: after the delay the first Button
// on the tag's object or its children is clicked (its click event raised), else the first one
// on the component's parent object or its children; with neither, nothing is pressed. A head
// that names no live tag waits (and blocks the queue) until such a tag exists or the playback is
// cleared.
//
// What holds beyond that:
//   - The lists are process-wide: they outlive every component.
//   - A press cut short because the component's object was deactivated or destroyed during the
//     delay is not lost: its id goes back to the head of the queue and playback resumes with it
//     once an active component runs again.
//   - Recordings are the files <persistent data>/AutomatedAutoPlay/<name>.txt, one tag id per
//     line. A name must be a plain file name: empty names, ".", "..", and names holding a path
//     separator or NUL are refused (logged, nothing read or written), so a name can never reach
//     outside the recordings folder.
//   - ImportFile of a missing or unreadable file changes nothing and reports nothing. ExportFile
//     with nothing recorded writes no file; otherwise it writes the whole list to a temporary
//     file renamed into place (an existing recording is replaced whole or not at all) and says
//     whether it did.
//   - ImportFileFromContent splits at blanks, tabs and line breaks and drops empty pieces.
//
// Everything but ClearCurrentPlayback is a developer operation: in builds without VYK_DEBUG
// those calls compile to nothing (and read nothing), and the component never plays back.
//
// Main thread only.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace vyk::quillon {

class AutomatedAutoPlay final : public engine::Cloneable<AutomatedAutoPlay> {
 public:
  AutomatedAutoPlay() = default;
  // A copy starts with no press in progress (the lists are process-wide and shared anyway).
  AutomatedAutoPlay(const AutomatedAutoPlay& pOther) : Cloneable(pOther) {}
  AutomatedAutoPlay& operator=(const AutomatedAutoPlay&) = delete;

  static constexpr float DELAY_BETWEEN_PRESSES = 2.0f;
  static constexpr std::string_view FOLDER_NAME = "AutomatedAutoPlay";

  // Empties the playback queue (all builds).
  static void ClearCurrentPlayback();

#if defined(VYK_DEBUG)
  static void QueueCommandLibrary(std::string_view pScriptingTag);
  // pScriptingTag may be null (nothing is recorded).
  static void HandleScriptingTagButtonPressed(const ScriptingTag* pScriptingTag);
  static void ImportFile(std::string_view pFileName);
  static void ImportFileFromContent(std::string_view pContent);
  static bool ExportFile(std::string_view pFileName);
  // Empties the recorded presses and the announced ones (the debug menu's reset).
  static void ClearRecordedPresses();
  // Empties the recorded presses only (the autoplay page, when recording starts).
  static void ClearTaggedButtonsPressed();

  // <persistent data>/AutomatedAutoPlay
  static std::string FilePath();
  // The file of a recording name; empty for a refused name.
  static std::string RecordingPath(std::string_view pFileName);

  static const std::vector<std::string>& TaggedButtonsPressed();
  static const std::deque<std::string>& PlaybackTagsQueue();
  static const std::deque<std::string>& CommandLibraryQueue();

  // One playback step (see the top of this file).
  void EvaluateScriptingTags();
  bool IsEvaluating() const { return isEvaluating; }
#else
  static void QueueCommandLibrary(std::string_view) {}
  static void HandleScriptingTagButtonPressed(const ScriptingTag*) {}
  static void ImportFile(std::string_view) {}
  static void ImportFileFromContent(std::string_view) {}
  static bool ExportFile(std::string_view) { return false; }
  static void ClearRecordedPresses() {}
  static void ClearTaggedButtonsPressed() {}
  void EvaluateScriptingTags() {}
  bool IsEvaluating() const { return false; }
#endif

 protected:
  void Start() override;
#if defined(VYK_DEBUG)
  void Update() override;
  void OnDisable() override;
#endif

 private:
#if defined(VYK_DEBUG)
  engine::Routine PressRoutine(engine::Ref<ScriptingTag> pTag);

  bool isEvaluating = false;
  // The id of the press in progress, put back at the head when the press is cut short.
  std::string pressInProgress;
  engine::Coroutine pressRoutine;
#endif
};

}  // namespace vyk::quillon
