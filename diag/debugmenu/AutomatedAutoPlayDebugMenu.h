#pragma once
// AutomatedAutoPlayDebugMenu: the "Automated Autoplay" page of the developer debug menu: the name
// of a sequence ("tutorial" at first), the buttons that mark it for playback or stop the playback
// (both clear the playback queue; neither does anything while recording), the recording switch
// (starting clears the recorded presses), and the sequences available: the text assets of the
// built-in folder "DefaultSequences", then the "*.txt" files of AutomatedAutoPlay::FilePath()
// (a file's sequence name is its name before the last "."). The marked sequence's entries are
// drawn green. The folder is made when the page opens and read at every draw.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <string>
#include <utility>
#include <vector>

#include "app/runtime/DebugMenuController.h"

namespace vyk::quillon::debug {

class AutomatedAutoPlayDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Automated Autoplay";
  static constexpr const char* DEFAULT_SEQUENCES = "DefaultSequences";

  struct Entry {
    std::string label;
    std::string sequence;
  };
  // The list's entries, built-in assets first.
  static std::vector<Entry> AvailableSequences();
  // A file's sequence name: before the last ".", or the whole name.
  static std::string SequenceNameOf(const std::string& pFileName);

  const std::string& SequenceName() const { return sequenceName; }
  const std::string& LastLoadedSequence() const { return lastLoadedSequence; }
  bool IsRecording() const { return isRecording; }
  void Draw(float pScreenWidth) override;

 protected:
  void OnEnable() override;

 private:
  void DrawWindow();

  engine::Vector2 scrollPosition;
  std::string sequenceName = "tutorial";
  bool isRecording = false;
  std::string lastLoadedSequence;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
