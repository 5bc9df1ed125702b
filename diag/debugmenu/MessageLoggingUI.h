#pragma once
// The message-logging screen of the developer build: the scene "MessageLoggingDebugMenuUI",
// built by code (BuildMessageLoggingScene), opened from the settings page of the debug menu.
//
// MessageLoggingUIHandler makes one row (MessageLoggingUIItem) per message class name, requests
// and replies, sorted, when it is created; each row's toggle includes (on) or excludes (off) the
// class from the connection's message log (network::MessageLogging, saved at once when it
// changes). Another toggle switches the log filter "Server Message Json". SelectAll and
// DeselectAll change every class and save once; Reset logs every class again without saving;
// FilterItems shows the rows whose name holds the search text in any case; Finish destroys the
// handler's object, which closes the screen.
//
// Setting a toggle from code reports the same value back, which changes and saves nothing.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace vyk::quillon::debug {

class MessageLoggingUIItem final : public engine::Cloneable<MessageLoggingUIItem> {
 public:
  engine::Text* messageName = nullptr;
  engine::Toggle* toggleItem = nullptr;

  void SetMessageName(const std::string& pName);
  void ToggleValueHasChanged(bool pValue);
  void UpdateToCurrent();
  const std::string& Name() const;

 protected:
  void Awake() override;
};

class MessageLoggingUIHandler final : public engine::Component {
 public:
  static constexpr std::string_view SERVER_MESSAGE_FILTER = "Server Message Json";
  // The screen's buttons, by name: each calls the handler's operation of its name.
  static constexpr const char* SELECT_ALL_BUTTON = "SelectAll";
  static constexpr const char* DESELECT_ALL_BUTTON = "DeselectAll";
  static constexpr const char* RESET_BUTTON = "Reset";
  static constexpr const char* FINISH_BUTTON = "Finish";

  engine::GameObject* messageItem = nullptr;
  engine::Transform* scrollParent = nullptr;
  engine::Toggle* logServerMessagesToggle = nullptr;
  engine::InputField* searchInput = nullptr;

  void FilterItems();
  static void LogServerMessageValueChanged(bool pValue);
  void SelectAll();
  void DeselectAll();
  void Reset();
  void UpdateAllItems();
  void Finish();
  const std::vector<MessageLoggingUIItem*>& Items() const { return loggingItems; }

 protected:
  void Start() override;

 private:
  std::vector<MessageLoggingUIItem*> loggingItems;
};

// The screen's scene: a canvas with the handler, its row template, the filter toggle, the
// search field (which filters as it is typed) and the buttons SELECT_ALL_BUTTON,
// DESELECT_ALL_BUTTON, RESET_BUTTON and FINISH_BUTTON.
void BuildMessageLoggingScene();

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
