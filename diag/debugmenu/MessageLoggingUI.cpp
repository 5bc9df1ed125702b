/*
 * Lets a developer choose which network messages are logged, with one toggle row per message name.
 * BuildMessageLoggingScene assembles the objects and an inactive row template; the handler's Start
 * then clones the template for each name and connects the server-message toggle and the search
 * field. MessageLogging holds the real state: a row writes its own change there at once, while the
 * batch buttons change it there first and then refresh the rows through UpdateAllItems. The row's
 * label text doubles as the key for its message.
 */
#include "diag/debugmenu/MessageLoggingUI.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <cctype>

#include "log/Debug.h"
#include "net/MessageLogging.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::debug {

using network::MessageLogging;

namespace {
std::string Lower(std::string pText) {
  // Taking each character as unsigned char matters: std::tolower has undefined behaviour for
  // negative values, which a plain char can hold.
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return pText;
}
}  // namespace

void MessageLoggingUIItem::Awake() {
  // A copy of the template holds the template's pointers: take this row's own.
  if (auto* label = GetComponent<engine::Text>()) messageName = label;
  if (auto* toggle = GetComponent<engine::Toggle>()) toggleItem = toggle;
  // The listener captures this row, so each copy reports changes under its own message name.
  if (toggleItem != nullptr) toggleItem->onValueChanged.AddListener([this](bool pValue) { ToggleValueHasChanged(pValue); });
}

const std::string& MessageLoggingUIItem::Name() const {
  // A static empty string gives the returned reference something lasting to point at when there is
  // no label.
  static const std::string none;
  return messageName != nullptr ? messageName->text() : none;
}

// The label is set before the toggle because ToggleValueHasChanged reads the name from the label;
// in the reverse order a change raised by SetIsOn would be stored under the previous name.
void MessageLoggingUIItem::SetMessageName(const std::string& pName) {
  if (messageName != nullptr) messageName->SetText(pName);
  if (toggleItem != nullptr) toggleItem->SetIsOn(MessageLogging::ShouldLog(pName));
}

void MessageLoggingUIItem::ToggleValueHasChanged(bool pValue) { MessageLogging::EnableLogging(Name(), pValue); }

// Pulls the state from MessageLogging into the toggle, for use after a change that did not come
// from this row.
void MessageLoggingUIItem::UpdateToCurrent() {
  if (toggleItem != nullptr) toggleItem->SetIsOn(MessageLogging::ShouldLog(Name()));
}

void MessageLoggingUIHandler::Start() {
  if (messageItem != nullptr) {
    for (const std::string& name : MessageLogging::GetAllMessageNames(false)) {
      engine::GameObject* row = engine::Instantiate(messageItem, scrollParent);
      if (row == nullptr) continue;
      // The template is inactive and its copy has to be switched on. This comes before
      // SetMessageName, which needs the row's own label and toggle that Awake picks up; with the
      // template's pointers the name would land on the template.
      row->SetActive(true);
      auto* item = row->GetComponent<MessageLoggingUIItem>();
      if (item == nullptr) continue;
      item->SetMessageName(name);
      // Only rows that carry the item component are kept, so the loops over this list need no null
      // checks.
      loggingItems.push_back(item);
    }
  }
  if (logServerMessagesToggle != nullptr) {
    // The starting value is set before the listener is added, so showing the current state is not
    // taken for a change by the user. A filter that is not registered reads as off.
    logServerMessagesToggle->SetIsOn(vyk::Debug::IsFilterEnabled(SERVER_MESSAGE_FILTER));
    logServerMessagesToggle->onValueChanged.AddListener([](bool pValue) { LogServerMessageValueChanged(pValue); });
  }
  if (searchInput != nullptr) searchInput->onValueChanged.AddListener([this](const std::string&) { FilterItems(); });
}

// Matches a part of the name in any case: "LOG" keeps a row named "PlayerLogin". An empty search
// is found at position 0 of every name and so shows all rows again. Rows are hidden, not removed,
// and stay in the list.
void MessageLoggingUIHandler::FilterItems() {
  const std::string search = Lower(searchInput != nullptr ? searchInput->text() : std::string());
  for (MessageLoggingUIItem* item : loggingItems) {
    item->gameObject()->SetActive(Lower(item->Name()).find(search) != std::string::npos);
  }
}

void MessageLoggingUIHandler::LogServerMessageValueChanged(bool pValue) {
  vyk::Debug::SetFilterIsEnabled(SERVER_MESSAGE_FILTER, pValue);
}

// Works on the full list of names, not on the rows that are visible, so messages hidden by the
// search are switched on as well.
void MessageLoggingUIHandler::SelectAll() {
  MessageLogging::EnableLoggingForBatch(MessageLogging::GetAllMessageNames(false), true);
  // The batch call changes only MessageLogging; without this refresh the toggles would go on
  // showing the old state.
  UpdateAllItems();
}

void MessageLoggingUIHandler::DeselectAll() {
  MessageLogging::EnableLoggingForBatch(MessageLogging::GetAllMessageNames(false), false);
  UpdateAllItems();
}

void MessageLoggingUIHandler::Reset() {
  MessageLogging::SetToDefault();
  UpdateAllItems();
}

void MessageLoggingUIHandler::UpdateAllItems() {
  for (MessageLoggingUIItem* item : loggingItems) item->UpdateToCurrent();
}

// Destroys the handler's own object, which in the built scene is the root that holds the list, the
// template and the buttons.
void MessageLoggingUIHandler::Finish() { engine::Destroy(gameObject()); }

void BuildMessageLoggingScene() {
  engine::GameObject* root = engine::GameObject::CreateUI("MessageLoggingDebugMenuUI");
  root->AddComponent<engine::Canvas>();
  engine::GameObject* list = engine::GameObject::CreateUI("Rows");
  list->transform()->SetParent(root->transform(), false);
  // The row template: a label and a toggle, inactive.
  engine::GameObject* row = engine::GameObject::CreateUI("MessageLoggingUIItem");
  row->transform()->SetParent(root->transform(), false);
  // Kept inactive because it serves only as the source for the copies made in the handler's Start.
  row->SetActive(false);
  auto* label = row->AddComponent<engine::Text>();
  auto* toggle = row->AddComponent<engine::Toggle>();
  auto* item = row->AddComponent<MessageLoggingUIItem>();
  item->messageName = label;
  item->toggleItem = toggle;
  engine::GameObject* filter = engine::GameObject::CreateUI("LogServerMessages");
  filter->transform()->SetParent(root->transform(), false);
  engine::GameObject* search = engine::GameObject::CreateUI("Search");
  search->transform()->SetParent(root->transform(), false);
  auto* handler = root->AddComponent<MessageLoggingUIHandler>();
  handler->messageItem = row;
  // The copies go under the list object, apart from the template, which sits directly below the
  // root.
  handler->scrollParent = list->transform();
  handler->logServerMessagesToggle = filter->AddComponent<engine::Toggle>();
  handler->searchInput = search->AddComponent<engine::InputField>();
  // Creates a named button under the root and ties it to one handler method. The helper captures
  // by reference because it is used only inside this function, whereas the click listener outlives
  // the call and therefore holds its own copy of the method pointer.
  const auto button = [&](const char* pName, void (MessageLoggingUIHandler::*pOperation)()) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(root->transform(), false);
    buttonwiring::AddButton(object)->onClick.AddPersistentListener(
        handler, [pOperation](MessageLoggingUIHandler& pHandler) { (pHandler.*pOperation)(); });
  };
  button(MessageLoggingUIHandler::SELECT_ALL_BUTTON, &MessageLoggingUIHandler::SelectAll);
  button(MessageLoggingUIHandler::DESELECT_ALL_BUTTON, &MessageLoggingUIHandler::DeselectAll);
  button(MessageLoggingUIHandler::RESET_BUTTON, &MessageLoggingUIHandler::Reset);
  button(MessageLoggingUIHandler::FINISH_BUTTON, &MessageLoggingUIHandler::Finish);
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
