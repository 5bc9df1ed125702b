#pragma once
// FeedSystemDebugInstaller: the installer of the feed tool scene. It installs what
// BasicDebugInstaller installs, then assembles the server connection by hand: a TCP socket, the
// streamed message processor and the TCP server connection of message envelopes over the two,
// and the server connection over the main-loop utility and that transport
// (IQuillonServerConnection, no frame codec). The message processor is bound as itself; the
// login service (ILoginManager) is bound to LoginManager, made at its first resolution.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include "client/installer/BasicDebugInstaller.h"

namespace vyk::quillon {

class FeedSystemDebugInstaller : public engine::Cloneable<FeedSystemDebugInstaller, BasicDebugInstaller> {
 public:
  void InstallBindings() override;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
