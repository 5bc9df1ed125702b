/*
 * Turns the go-to and delete clicks of a location row into a call on the row's marker or a
 * world-map notification. Both clicks read the row's values through its model context: go-to tries
 * the marker first and falls back to a cell, while delete works from a boxed cell alone. The last
 * cell read stays in locationToSeekTo, which both clicks write and go-to sends even when the row
 * yields no new one.
 */
#include "social/radar/RadarLocationItem.h"

#include <optional>
#include <string>

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

namespace {

// The cell a value holds: a boxed cell, or its text form; none for anything else or a text that
// does not parse.
std::optional<library::Point2D> CellOf(const library::Value& pValue, bool pTextAllowed) {
  if (const auto* cell = pValue.Unbox<library::Point2D>()) return *cell;
  if (pTextAllowed) {
    if (const auto* text = pValue.GetIf<std::string>()) return library::Point2D::TryParseFromString(*text);
  }
  return std::nullopt;
}

}  // namespace

RadarLocationItem::RadarLocationItem(const RadarLocationItem& pOther)
    : Cloneable(), modelContextBase(pOther.modelContextBase), notificationCenter(pOther.notificationCenter) {
  // The reference copied above still names the source's context, so the fixup swaps it through the
  // remap's map afterwards. The life token stops it from touching this copy if the copy is gone by
  // then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) engine::RemapToCopy(modelContextBase, pMap);
  });
}

void RadarLocationItem::Awake() {
  // A centre set by hand or copied from the template wins over the container's.
  if (!notificationCenter) notificationCenter = library::GameContainer::Resolve<library::INotificationCenter>();
}

void RadarLocationItem::OnGotoClicked() {
  UIModelContextBase* context = modelContextBase.Get();
  if (!radarEntity.Get() && context != nullptr) {
    library::Value found;
    if (context->SearchWithKey(RADAR_ENTITY_KEY, found, true)) {
      if (const auto handle = found.AsRecord<const engine::Ref<RadarLocationTarget>>()) radarEntity = *handle;
    }
  }
  if (RadarLocationTarget* entity = radarEntity.Get()) {
    entity->OnGoToClicked();
    return;
  }
  if (context != nullptr) {
    library::Value location;
    if (context->SearchWithKey(LOCATION_KEY, location, true)) {
      // Text is told apart first so that a malformed one ends the click, while a value of another
      // kind falls through to Notify with the previous cell.
      if (location.GetIf<std::string>() != nullptr) {
        const std::optional<library::Point2D> parsed = CellOf(location, true);
        if (!parsed) return;
        locationToSeekTo = *parsed;
      } else if (const auto cell = CellOf(location, false)) {
        locationToSeekTo = *cell;
      }
    }
  }
  if (notificationCenter) notificationCenter->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, locationToSeekTo);
}

void RadarLocationItem::OnDeleteClicked() {
  UIModelContextBase* context = modelContextBase.Get();
  if (context == nullptr) return;
  library::Value location;
  if (!context->SearchWithKey(LOCATION_KEY, location, true)) return;
  // Text is refused here: a row holding "[012,345]" can be gone to, but its delete raises nothing.
  const std::optional<library::Point2D> cell = CellOf(location, false);
  if (!cell) return;
  locationToSeekTo = *cell;
  if (notificationCenter) notificationCenter->Notify(map::MapNotifications::DELETE_BOOKMARK, *cell);
}

}  // namespace vyk::quillon
