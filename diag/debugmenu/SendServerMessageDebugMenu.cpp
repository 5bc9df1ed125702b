/*
 * Lists request message types as buttons and sends over the connection what the data editor
 * returns. Start resolves the connection and stores the full type list; each draw filters that
 * list by the current search text, and a press opens the editor, whose result comes back through
 * OnEdited.
 */
#include "diag/debugmenu/SendServerMessageDebugMenu.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <cctype>

#include "app/devtools/TypeDataEditorWindow.h"
#include "app/runtime/GameContainer.h"
#include "net/MessageLogging.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::debug {

using engine::GUI;

namespace {
std::string Lower(std::string_view pText) {
  std::string lower(pText);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}
}  // namespace

std::vector<const network::MessageTypeRegistry::Descriptor*> SendServerMessageDebugMenu::GetRequestMessageTypeList() {
  return network::MessageLogging::GetAllMessageTypes(true);
}

void SendServerMessageDebugMenu::Start() {
  serverConnection = library::GameContainer::Resolve<network::IQuillonServerConnection>();
  requestMessages = GetRequestMessageTypeList();
}

std::vector<const network::MessageTypeRegistry::Descriptor*> SendServerMessageDebugMenu::ShownClasses() const {
  const std::string search = Lower(selectionString);
  std::vector<const network::MessageTypeRegistry::Descriptor*> shown;
  for (const auto* type : requestMessages) {
    // Both sides are lowered, so the search "LOG" keeps a class named "UserLogin".
    if (Lower(type->SimpleName()).find(search) != std::string::npos) shown.push_back(type);
  }
  return shown;
}

void SendServerMessageDebugMenu::OnEdited(const std::shared_ptr<network::servermessages::BaseMessage>& pEdited) {
  if (pEdited && serverConnection) serverConnection->SendMessage(pEdited);
}

void SendServerMessageDebugMenu::DrawWindow(int /*pWindowId*/) {
  const engine::Matrix4x4 saved = GUI::matrix();
  // The scale never drops below 1. The matrix enlarges everything drawn, so the field width is
  // divided by the scale: on a screen 1920 wide at scale 2 it is 960 units, which fills the screen
  // again.
  const float scale = std::max(DebugMenuController::GetDefaultScale(), 1.0F);
  GUI::SetContentColor(engine::Color::white());
  GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)));
  GUI::BeginVertical();
  selectionString = GUI::TextField(selectionString, static_cast<float>(engine::Screen::width()) / scale);
  scrollPosition = GUI::BeginScrollView(scrollPosition);
  GUI::BeginVertical();
  for (const auto* type : ShownClasses()) {
    if (!GUI::Button(type->SimpleName(), 0)) continue;
    // A type without a factory is still listed, but pressing it does nothing.
    if (!type->factory) continue;
    TypeDataEditorWindow::Open<network::servermessages::BaseMessage>(
        [this](std::shared_ptr<network::servermessages::BaseMessage> pEdited) { OnEdited(pEdited); });
  }
  GUI::EndVertical();
  GUI::EndScrollView();
  GUI::EndVertical();
  // The matrix is global to the GUI; without this, whatever is drawn next would be scaled too.
  GUI::SetMatrix(saved);
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
