// GameUtil: game contexts, map navigation, go-to requests and chat positions.

#include <fmt/format.h>

#include "app/flow/MapNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "app/services/IWindowUIManager.h"
#include "core/CollectionErrors.h"
#include "core/INotificationCenter.h"
#include "core/Regex.h"
#include "core/SaturatingCast.h"
#include "data/core/GameUtil.h"
#include "log/Debug.h"
#include "platform/engine/Ray.h"

namespace vyk::quillon {

namespace {

// Looked up anew on each call, so a changed binding is picked up at once. The result can be null,
// and the callers below check for it.
std::shared_ptr<library::IGameContextManager> ContextManager() {
  return library::GameContainer::Resolve<library::IGameContextManager>();
}

}  // namespace

// False when there is no manager or no current context, even if pContextName is empty.
bool GameUtil::IsContext(std::string_view pContextName) {
  auto manager = ContextManager();
  if (!manager) return false;
  const std::optional<std::string> current = manager->GetCurrentContextName();
  return current.has_value() && *current == pContextName;
}

bool GameUtil::IsStartingContext(std::string_view pContextName) {
  auto manager = ContextManager();
  if (!manager) return false;
  const std::optional<std::string> starting = manager->GetStartingContextName();
  return starting.has_value() && *starting == pContextName;
}

// The same test that PushContext and ReplaceContext make, so callers can ask beforehand whether a
// switch would go through.
bool GameUtil::CanSwitchContexts() {
  auto manager = ContextManager();
  return manager && manager->IsIdle();
}

// While the manager is busy the request is dropped, not queued: nothing is reported and this
// method does not run the callback. ReplaceContext behaves the same way.
void GameUtil::PushContext(std::shared_ptr<library::IGameContext> context, ContextCallback pushCompleteCallback) {
  auto manager = ContextManager();
  if (manager && manager->IsIdle()) manager->PushContext(std::move(context), std::move(pushCompleteCallback));
}

void GameUtil::ReplaceContext(std::shared_ptr<library::IGameContext> pContext, ContextCallback pSwicthCallback) {
  auto manager = ContextManager();
  if (manager && manager->IsIdle()) manager->ReplaceContext(std::move(pContext), std::move(pSwicthCallback));
}

// Passed on without the idle test that push and replace make, and without a completion callback.
void GameUtil::PopContext() {
  if (auto manager = ContextManager()) manager->PopContext(nullptr);
}

// Every context other than the player base, including none at all, yields the map HUD.
std::string GameUtil::GetCurrentHUD() { return std::string(IsPlayerBaseContext() ? MAIN_HUD : MAP_HUD); }

// Takes one of two routes. On the map it closes the windows and moves the camera at once;
// elsewhere it opens a transition to the map and leaves the camera move to
// OnMapDidFinishTransitioning.
void GameUtil::GoToMapCoordinates(library::Point2D pCoords) {
  // Stored before the routes split because the listener takes no arguments and reads the cell from
  // here.
  cachedMapGoToLocation = pCoords;
  auto notifications = library::GameContainer::Resolve<library::INotificationCenter>();
  auto windows = library::GameContainer::Resolve<IWindowUIManager>();
  if (IsMapContext()) {
    if (windows) windows->CloseCurrentToHUD();
    if (notifications) notifications->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE, pCoords, true);
    return;
  }
  IWindowUIStack* systemStack = windows ? windows->SystemStack() : nullptr;
  if (systemStack == nullptr) {
    Debug::LogError(DebugFilterConsts::UTILITY,
                    fmt::format("GoToMapCoordinates: no system window stack; the map transition to ({}, {}) is not opened.",
                                pCoords.x, pCoords.y));
    // Leaves before a listener is registered, so a later selection reset does not move the camera
    // for a transition that was not opened.
    return;
  }
  systemStack->OpenWindow(std::make_shared<TransitionUIData>(TransitionContext::Map, false, pCoords));
  // One registration at most: a second go-to before the reset only moves the pending cell.
  if (notifications) {
    const auto listener = library::NotifyDelegate<>(&GameUtil::OnMapDidFinishTransitioning);
    notifications->RemoveListener(MapNotifications::RESET_SELECTION, listener);
    notifications->AddListener(MapNotifications::RESET_SELECTION, listener);
  }
}

// Runs once per registration: it sends the pending move, then removes itself so that later
// selection resets leave the camera alone. After go-tos to (3, 4) and (7, 8) without a reset
// between them, it sends (7, 8) only.
void GameUtil::OnMapDidFinishTransitioning() {
  auto notifications = library::GameContainer::Resolve<library::INotificationCenter>();
  if (!notifications) return;
  notifications->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE, cachedMapGoToLocation, true);
  notifications->RemoveListener(MapNotifications::RESET_SELECTION, library::NotifyDelegate<>(&GameUtil::OnMapDidFinishTransitioning));
}

// Gives the bare type name by which scripts and table contexts tell what a value is; a null value
// gives an empty name. Both dictionary kinds share one name, written the .NET way with the number
// of type arguments after the backtick.
std::string GameUtil::SimpleClassName(const library::Value& pValue) {
  using Kind = library::Value::Kind;
  std::string_view full;
  switch (pValue.GetKind()) {
    case Kind::Null:
      return "";
    case Kind::Dictionary:
    case Kind::StringDictionary:
      return "Dictionary`2";
    case Kind::List:
      return "List`1";
    case Kind::Enum:
      full = pValue.GetIf<library::EnumValue>()->type.name;
      break;
    case Kind::Struct:
      full = pValue.GetIf<library::StructValue>()->type.name;
      break;
    case Kind::Record:
      full = pValue.GetIf<library::RecordValue>()->type.name;
      break;
    default:
      // The plain kinds carry their framework names ("Boolean", "Int32", "String" ...).
      return std::string(library::Value::KindName(pValue.GetKind()));
  }
  // Cuts the namespace off at the last dot, so "Game.Data.Building" becomes "Building"; a name
  // without a dot is kept whole.
  const size_t dot = full.rfind('.');
  return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
}

// Both HandleGoTo overloads end here. The handler script receives the value together with its type
// name, and it is started without a return callback.
void GameUtil::GoToAccess(const library::Value& contextData) {
  if (contextData.IsNull()) return;
  auto scripting = library::GameContainer::Resolve<IScriptingManager>();
  if (!scripting) {
    Debug::LogError(DebugFilterConsts::UTILITY,
                    fmt::format("GoToAccess: no scripting manager is bound; \"{}\" is not started.", GOTO_HANDLER_SCRIPT));
    return;
  }
  auto parameters = std::make_shared<library::ValueDictionary>();
  (*parameters)[std::string(quillon::GoToAccess::REQUIREMENT_TYPE_PARAMETER)] = library::Value(SimpleClassName(contextData));
  (*parameters)[std::string(quillon::GoToAccess::REQUIREMENT_PARAMETER)] = contextData;
  scripting->StartScriptProcess(std::string(GOTO_HANDLER_SCRIPT), parameters, IScriptingManager::ReturnCallback());
}

void GameUtil::HandleGoTo(const std::shared_ptr<library::IUIModelContext>& pRequirementContext) {
  if (!pRequirementContext) return;
  GoToAccess(pRequirementContext->GetContextData());
}

// A null dictionary is ignored, but one without the context entry is a caller's error and throws.
// An entry that holds a null value passes the lookup and is then dropped by GoToAccess.
void GameUtil::HandleGoTo(const library::ValueDictionaryPtr& context) {
  if (!context) return;
  auto found = context->find(std::string(IGoToNavigation::CONTEXT_KEY));
  if (found == context->end()) {
    throw library::KeyNotFoundError("The go-to request has no \"Context\" entry.");
  }
  GoToAccess(found->second);
}

namespace {

// COORD_MATCH with its three numbers captured: the digits after each letter and colon (what
// look-behinds of variable length would find) are its groups 1 to 3, so one pass finds the
// position and its parts.
const library::Regex& CoordParts() {
  // Built on the first call and shared afterwards. Spaces are optional after each colon and
  // between the parts, so "R:1 X:20 Y:30" and "r:1x:20y:30" both match, while a comma between the
  // parts does not.
  static const library::Regex pattern(R"([rR]:\s*(\d+)\s*[xX]:\s*(\d+)\s*[yY]:\s*(\d+))");
  return pattern;
}

}  // namespace

std::string GameUtil::ChatCoordsToHyperlinks(std::string_view pChatText) {
  return CoordParts().Replace(pChatText, [](const library::Regex::Match& pMatch, std::string_view pText) {
    // Argument 0 is the whole matched text and 1 to 3 are the numbers: "r:1 x:20 y:30" supplies
    // itself, "1", "20" and "30". The link format is read at run time, so a placeholder beyond
    // these four would throw here instead of failing to compile.
    return fmt::format(fmt::runtime(SHARED_LOCATION_LINK), pMatch.Group(pText, 0), pMatch.Group(pText, 1),
                       pMatch.Group(pText, 2), pMatch.Group(pText, 3));
  });
}

// Follows a ray from the middle of the view to the plane at height 0. The result is a ground
// position, so its y holds the world z.
engine::Vector2 GameUtil::GetCenterGridVector(const engine::Camera* pCamera) {
  if (pCamera == nullptr) return {};
  const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  const engine::Ray ray = pCamera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  float distance = 0.0f;
  ground.Raycast(ray, distance);  // the point is taken whether or not the ground lies ahead
  const engine::Vector3 point = ray.GetPoint(distance);
  return {point.x, point.z};
}

library::Point2D GameUtil::GetCenterGridCell(const engine::Camera* pCamera) {
  const engine::Vector2 centre = GetCenterGridVector(pCamera);
  // Cell n spans n to n + 1 with its centre at n + 0.5; taking off the half before rounding finds
  // the cell. Both 12.3 and 12.9 become 12, from 11.8 and 12.4.
  return library::Point2D(library::RoundToInt<int32_t>(centre.x - 0.5f), library::RoundToInt<int32_t>(centre.y - 0.5f));
}

}  // namespace vyk::quillon
