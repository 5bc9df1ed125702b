/*
 * Shows a chat message in a label and turns the first piece matching the game data's coordinate
 * pattern into a link. SetTextWithCoordinates stores that matched piece in linkString, and a tap
 * makes JumpToTarget decode the stored piece and move the map or open the transition window.
 * Services and label are fetched lazily by Init, so text may be set before Start has run.
 * GenerateCoordinates and DecodeCoordinates are static and need no instance.
 */
#include "social/feed/chat/ChatWithCoordinates.h"

#include <charconv>
#include <exception>
#include <vector>

#include "app/flow/MapNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/INotificationCenter.h"
#include "core/Regex.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"

namespace vyk::quillon::feed {
namespace {

// Accepts a whole string or nothing: "12a", an empty text, a lone "+" and a number outside int32_t
// all give nullopt. The leading '+' is skipped by hand because std::from_chars does not take one.
std::optional<int32_t> ParseDecimal(const std::string& pText) {
  int32_t value = 0;
  const char* begin = pText.data();
  const char* end = begin + pText.size();
  if (begin == end) return std::nullopt;
  if (*begin == '+') ++begin;
  const auto [last, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || last != end) return std::nullopt;
  return value;
}

}  // namespace

ChatWithCoordinates::~ChatWithCoordinates() {
  if (labelHyperText) labelHyperText->Dispose();
}

void ChatWithCoordinates::OnDestroy() {
  if (labelHyperText) labelHyperText->Dispose();
  // Resetting here keeps the destructor from disposing the same label a second time.
  labelHyperText.reset();
}

void ChatWithCoordinates::SetServices(std::shared_ptr<IGameData> pGameData,
                                      std::shared_ptr<IWindowUIManager> pWindowUIManager,
                                      std::shared_ptr<library::INotificationCenter> pNotificationCenter) {
  gameData = std::move(pGameData);
  windowUIManager = std::move(pWindowUIManager);
  notificationCenter = std::move(pNotificationCenter);
}

void ChatWithCoordinates::Init() {
  // A game data object already set through SetServices keeps all three services as given. Without
  // one, all three are taken from the container, replacing whatever was there. Repeated calls are
  // harmless, since the label too is made only once.
  if (!gameData) {
    if (di::Container* container = library::GameContainer::Container()) {
      gameData = container->TryResolve<IGameData>();
      windowUIManager = container->TryResolve<IWindowUIManager>();
      notificationCenter = container->TryResolve<library::INotificationCenter>();
    }
  }
  if (!labelHyperText && textTarget.Get() != nullptr) labelHyperText = std::make_unique<LabelHyperText>(textTarget.Get());
}

std::string ChatWithCoordinates::GenerateCoordinates(const IGameData* pGameData, int32_t x, int32_t y, int32_t t) {
  const auto variables = pGameData != nullptr ? pGameData->GameVariables() : nullptr;
  if (!variables) return {};
  try {
    return library::StringFormat::Format(variables->GetCoordinateSharingFormat(), std::to_string(t), std::to_string(x),
                                         std::to_string(y));
  } catch (const std::exception& failure) {
    Debug::LogError("Feed", std::string("The coordinate sharing format cannot be used: ") + failure.what());
    return {};
  }
}

// "R:1 X:20 Y:30" splits into R, 1, X, 20, Y, 30 and gives {20, 30, 1}. Each separator starts a
// new piece, so "R: 1 X:20 Y:30" has an empty piece 1 and does not decode. Pieces after the sixth
// are ignored.
std::optional<std::array<int32_t, 3>> ChatWithCoordinates::DecodeCoordinates(const std::string& coordstring) {
  std::vector<std::string> pieces(1);
  for (const char c : coordstring) {
    if (c == ':' || c == ' ') {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(c);
    }
  }
  if (pieces.size() < 6) return std::nullopt;
  const auto x = ParseDecimal(pieces[3]);
  const auto y = ParseDecimal(pieces[5]);
  const auto z = ParseDecimal(pieces[1]);
  if (!x || !y || !z) return std::nullopt;
  return std::array<int32_t, 3>{*x, *y, *z};
}

void ChatWithCoordinates::SetTextWithCoordinates(const std::string& pChat) {
  Init();
  // Cleared first so that a label reused for a message without coordinates keeps no earlier
  // target.
  linkString.clear();
  // A player's text: none of its own link mark-up is live.
  const std::string shown = library::TextMarkup::EscapeLinks(pChat);
  std::optional<std::string> match;
  const auto variables = gameData ? gameData->GameVariables() : nullptr;
  const std::string pattern = variables ? variables->GetCoordinateSharingRegex() : std::string();
  if (!pattern.empty()) {
    try {
      const library::Regex regex(pattern);
      // The search runs on the escaped text, because the match must be a substring of what the
      // label shows.
      if (auto found = regex.Find(shown)) {
        const std::string_view text = found->Group(shown, 0);
        if (!text.empty()) match = std::string(text);
      }
    } catch (const library::RegexError& failure) {
      Debug::LogError("Feed", std::string("The coordinate sharing pattern cannot be used: ") + failure.what());
    }
  }
  if (!labelHyperText) return;
  labelHyperText->Set(shown);
  if (match) {
    linkString = *match;
    // The callback reads linkString at the time of the tap, not a copy taken here.
    labelHyperText->HyperLinkSubString(linkString, [this] { JumpToTarget(); });
  }
}

void ChatWithCoordinates::JumpToTarget() {
  const auto decoded = DecodeCoordinates(linkString);
  // The realm has to parse as well, though only x and y form the cell.
  if (!decoded) return;
  const library::Point2D cell((*decoded)[0], (*decoded)[1]);
  if (GameUtil::IsMapContext()) {
    if (windowUIManager) windowUIManager->CloseCurrentToHUD();
    if (notificationCenter) notificationCenter->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, cell);
    return;
  }
  if (!windowUIManager) return;
  if (IWindowUIStack* system = windowUIManager->SystemStack()) {
    system->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::Map, true, cell));
  }
}

}  // namespace vyk::quillon::feed
