#pragma once
// FeedSystemDebugMenu: the "Feed" page of the developer debug menu, the handle on the mock feed
// server (diag/testing/MockFeedServerConnection.h). It shows how many events the mock holds and
// the global feed's head (a field with "Set", which moves the head forward; text that is not a
// whole number, or an id the mock refuses, logs "Could not set the latest event Id." and the
// field shows the head again), deletes the feed's own local database ("Delete Saved Events DB")
// or the mock's ("Delete Mocked DB") and publishes the next global event as a push ("Simulate
// Global Feed Event").
//
// The mock comes from the provider given at registration, asked once when the page starts;
// without a provider, or when it gives none, the page draws nothing.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <functional>
#include <memory>
#include <string>

#include "app/runtime/DebugMenuController.h"

namespace vyk::quillon::debug {

class MockFeedServerConnection;

class FeedSystemDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Feed";
  static constexpr const char* SET_FAILED = "Could not set the latest event Id.";
  using MockProvider = std::function<std::shared_ptr<MockFeedServerConnection>()>;

  FeedSystemDebugMenu() = default;
  explicit FeedSystemDebugMenu(MockProvider pProvider) : provider(std::move(pProvider)) {}

  void Draw(float pScreenWidth) override;
  const std::shared_ptr<MockFeedServerConnection>& ServerConnection() const { return serverConnection; }
  const std::string& NewLatestFeedIdText() const { return newLatestFeedIdString; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Refresh();
  void SetLatestFeedId();

  MockProvider provider;
  std::shared_ptr<MockFeedServerConnection> serverConnection;
  std::string newLatestFeedIdString;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
