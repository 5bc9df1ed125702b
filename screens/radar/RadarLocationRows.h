#pragma once
// RadarLocationRows: a location list of the radar window's side menu or the map HUD's search
// panel. Build puts on pList a collection bound to pKey of the panel's model context (a list of
// dictionaries) and under it the row template: the row's own model context, one text line per
// entry key of pLines (a part named after the key), and the row's RadarLocationItem behind its
// controls: GO_TO_BUTTON runs the row's marker or moves the map camera to the row's cell
// (OnGotoClicked); with pDeletable, DELETE_BUTTON deletes the bookmark of the row's cell
// (OnDeleteClicked); with pIconKey, ICON shows the sprite named by that key of the entry. Each
// copy of the row acts on its own entry.
//
// Main thread only.

#include <initializer_list>

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class UICollectionModelView;

struct RadarLocationRows {
  static constexpr const char* ROW = "LocationRow";
  static constexpr const char* GO_TO_BUTTON = "GoToButton";
  static constexpr const char* DELETE_BUTTON = "DeleteButton";
  static constexpr const char* ICON = "Icon";

  static UICollectionModelView* Build(engine::GameObject* pList, const char* pKey, std::initializer_list<const char*> pLines,
                                      bool pDeletable, const char* pIconKey = nullptr);
};

}  // namespace vyk::quillon
