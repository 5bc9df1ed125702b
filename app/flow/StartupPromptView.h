#pragma once
// StartupPromptView: the headless face of a prompt of the loading scene: a root object that is
// shown and hidden, a title text, a message text and buttons (engine::Button, each with a Text
// label), all ordinary scene objects that tests and tools can inspect and press. Showing a
// prompt writes one log line with its title, message and button labels.
//
// Also the helpers the prompts share: the boot texts (table "InitialText", available before the
// game data; the key itself when no text service is bound) and the {0} placeholder.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

struct StartupPromptView {
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  engine::GameObject* root = nullptr;
  engine::Text* title = nullptr;
  engine::Text* message = nullptr;
  std::vector<engine::Button*> buttons;

  // Builds an inactive prompt below pParent: "<name>" with "Title", "Message" and one button
  // object per label key, its label the boot text of the key (read again at each Show: the
  // prompt may be built before the boot texts are there).
  static StartupPromptView Build(engine::Transform* pParent, const std::string& pName,
                                 const std::vector<std::string>& pButtonKeys);

  bool IsShown() const { return root != nullptr && root->activeSelf(); }
  std::string Title() const { return title != nullptr ? title->text() : std::string(); }
  std::string Message() const { return message != nullptr ? message->text() : std::string(); }
  // The labels of the buttons that are active now, in order.
  std::vector<std::string> VisibleButtonLabels() const;
  // The button built for a label key, or null.
  engine::Button* ButtonFor(std::string_view pKey) const;

  // Sets the texts, activates exactly the buttons whose keys are given, shows the root and logs.
  void Show(std::string_view pPromptName, const std::string& pTitle, const std::string& pMessage,
            const std::vector<std::string>& pVisibleButtonKeys);
  void Hide();

  // The boot text of a key, or the key itself without a text service.
  static std::string BootText(std::string_view pKey);
  // Shows the boot text of a key on a button's label through the boot labels service (which
  // keeps the label filled); without one, sets BootText once.
  static void ShowBootText(engine::Text& pLabel, std::string_view pKey);
  // pText with every "{0}" replaced by pValue.
  static std::string WithPlaceholder(std::string pText, std::string_view pValue);
};

}  // namespace vyk::quillon
