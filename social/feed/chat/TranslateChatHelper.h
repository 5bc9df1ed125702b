#pragma once
// TranslateChatHelper: the translation of one chat message into the game language through the
// account platform (ITolvManager::Translate, no source language). Mark-up tags and map
// coordinates are never sent: a message holding any is cut around them (FULL_SPLIT, the
// separators kept as pieces of their own) and only the plain pieces are translated, one after
// the other, then joined again in the message's order (a blank before a translated piece when
// the last written character is not one).
//
//   - An empty or missing answer keeps the text (whole or piece) untranslated.
//   - A platform failure ends the routine without completing the task: no answer arrives.
//   - The answer task completes on the main thread, from a frame-stepped routine.
//
// TranslateText: the component of a chat row that translates the row's message (context key
// textKey, default "message") and writes the answer back; isTranslatedKey (default
// "isTranslated") becomes true at once, whatever the outcome.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "net/startup/ITolvManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {
class UIModelContextBase;
}

namespace vyk::quillon::feed {

class TranslateChatHelper {
 public:
  static constexpr const char* TAG_MATCH = "<.*?>";
  static constexpr const char* COORD_MATCH = R"([rR]:\s*\d+\s*[xX]:\s*\d+\s*[yY]:\s*\d+)";
  static constexpr const char* FULL_SPLIT = R"((\s*<.*?>\s*|\s*[rR]:\s*\d+\s*[xX]:\s*\d+\s*[yY]:\s*\d+\s*))";

  TranslateChatHelper(std::shared_ptr<ITolvManager> pTolvManager, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                      std::shared_ptr<library::IMainLoopUtility> pMainLoopUtil);

  std::shared_ptr<library::ITask<std::string>> Translate(const std::string& pSource);
  // The translate key of the language of the preference "Language" (the system's language by
  // default); "" when the language has none.
  static std::string GetTranslateKey();
  // The message split at every tag or coordinate, the separators kept between the pieces (an
  // empty piece where the text starts or ends with one).
  static std::vector<std::string> Split(const std::string& pText);
  static bool IsComposite(const std::string& pText);

  static engine::Routine TranslateSimple(std::shared_ptr<ITolvManager> pTolvManager,
                                         std::shared_ptr<library::IDummyTask<std::string>> pResult, std::string pText,
                                         std::string pKey);
  static engine::Routine TranslateComposite(std::shared_ptr<ITolvManager> pTolvManager,
                                            std::shared_ptr<library::IDummyTask<std::string>> pResult,
                                            std::string pText, std::string pKey);

 private:
  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtil;
};

class TranslateText : public engine::Cloneable<TranslateText> {
 public:
  // The row's context; unset: the context on the row's own object.
  engine::Ref<UIModelContextBase> context;
  std::string isTranslatedKey = "isTranslated";
  std::string textKey = "message";

  // Bound in the row's scene.
  void Translate();
  void OnTranslate(const std::string& pResult);
};

}  // namespace vyk::quillon::feed
