#include "diag/devtools/FeedSystemDebugMenu.h"

#if defined(VYK_DEBUG)

#include <charconv>
#include <cstdint>
#include <system_error>

#include "diag/testing/MockFeedServerConnection.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Screen.h"
#include "social/feed/FeedManager.h"

namespace vyk::quillon::debug {

using engine::GUI;

namespace {

// A decimal 64-bit integer with an optional sign, nothing else around it.
bool ParseId(const std::string& pText, int64_t& pOut) {
  const char* begin = pText.data();
  const char* end = pText.data() + pText.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  const auto [rest, error] = std::from_chars(begin, end, pOut);
  return error == std::errc() && rest == end;
}

}  // namespace

void FeedSystemDebugMenu::Start() {
  if (!serverConnection && provider) serverConnection = provider();
  Refresh();
}

void FeedSystemDebugMenu::OnEnable() { Refresh(); }

void FeedSystemDebugMenu::Refresh() {
  if (!serverConnection) return;
  newLatestFeedIdString = std::to_string(serverConnection->GetLatestFeedId(feed::FeedGroup::Global()));
}

void FeedSystemDebugMenu::SetLatestFeedId() {
  int64_t id = 0;
  if (!ParseId(newLatestFeedIdString, id) || !serverConnection->SetLatestFeedId(id, feed::FeedGroup::Global())) {
    engine::EngineLog::DeviceDebugLogError(SET_FAILED);
  }
  Refresh();
}

void FeedSystemDebugMenu::Draw(float /*pScreenWidth*/) {
  if (!serverConnection) return;
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  GUI::SetBackgroundColor(engine::Color{0, 0, 0, 0.5F});
  GUI::Window(
      DebugMenuController::WINDOW_ID, engine::Rect{20, 20, width - 40, height - 40},
      [this](int) {
        GUI::BeginVertical();
        GUI::Label("Feed Count: " + std::to_string(MockFeedServerConnection::GetEventCount()));
        GUI::BeginHorizontal();
        GUI::Label("Global Latest FeedId: ");
        newLatestFeedIdString = GUI::TextField(newLatestFeedIdString, 200);
        const bool set = GUI::Button("Set", 60);
        GUI::EndHorizontal();
        if (set) SetLatestFeedId();
        if (GUI::Button("Delete Saved Events DB", 300)) feed::FeedManager::ResetDefaultDatabase();
        if (GUI::Button("Delete Mocked DB", 300)) serverConnection->DeleteDatabase();
        GUI::Space(20);
        if (GUI::Button("Simulate Global Feed Event", 300)) {
          serverConnection->SimulateServerFeedPush(feed::FeedGroup::Global());
        }
        GUI::EndVertical();
      },
      TITLE);
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
