#pragma once
// SendServerMessageDebugMenu: the "Send Messages" page of the developer debug menu (registered
// only inside the engine's editor). It lists the request message classes (BaseMessage included,
// no reply class), filtered by a search text in any case; a pressed class is handed, as a new
// object, to the data editor, and what the editor hands back is sent over the game's connection
// when it is a message (anything else, or nothing, is ignored). Outside the editor the data
// editor never calls back, so nothing is sent.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/DebugMenuController.h"
#include "net/IQuillonServerConnection.h"
#include "net/MessageTypeRegistry.h"

namespace vyk::quillon::debug {

class SendServerMessageDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Send Messages";

  static std::vector<const network::MessageTypeRegistry::Descriptor*> GetRequestMessageTypeList();
  // The classes whose simple name holds pSearch, in any case (all for an empty search).
  std::vector<const network::MessageTypeRegistry::Descriptor*> ShownClasses() const;
  void SetSelectionString(std::string pText) { selectionString = std::move(pText); }
  // What the data editor hands back: a message is sent, anything else is ignored.
  void OnEdited(const std::shared_ptr<network::servermessages::BaseMessage>& pEdited);
  void Draw(float /*pScreenWidth*/) override { DrawWindow(1); }
  void DrawWindow(int pWindowId);

 protected:
  void Start() override;

 private:
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::vector<const network::MessageTypeRegistry::Descriptor*> requestMessages;
  engine::Vector2 scrollPosition;
  std::string selectionString;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
