#pragma once
// ProgressTrackerScene: the tabbed tracker panel (ProgressTrackerUI) as the HUD carries it, built
// by code. Under its object "ProgressTrackerUI":
//
//   the panel's model context on its own object: "SlotState" ("<group>Slot") names the group
//                            shown, one of the objects of "Content"
//   "Tabs/<group>Tab"        one tab control per group ("Construction", "Manufacturing",
//                            "Deployment"): TabClicked(group)
//   "ToggleButton"           shows or hides the panel: ToggleVisibilityButtonClicked
//   "Content"                the sliding content, one object per group, only the chosen group's
//                            shown (a state view of "SlotState"); a drag that starts on it
//                            (a scroll rect's drag events) runs OnBeginDrag and OnEndDrag:
//     "ConstructionSlot"     the base group: "BuilderSlot" (ProgressTrackerConstructionSlot) with its
//                            "GoToButton", "SpeedUpButton" and "FinishNowButton"
//                            and "TechSlot", the research slot (ProgressTrackerTechSlot): "Buttons" (the states
//                            "GoToButton" and "ToggleDisplayButton", each with its control) and
//                            "Detail" (shown by the toggle) with "SpeedUpButton" and
//                            "FinishNowButton"
//     "ManufacturingSlot"    the production section (ProgressTrackerManufacturingSlots) with its
//                            two slot templates, "Manufacturing" (go-to, toggle, speed-up) and
//                            "Repair" (go-to, toggle), pooled under "Slots"
//     "DeploymentSlot"       the march slots (ProgressTrackerDeploymentSlots): DEPLOYMENT_PANELS
//                            panels "Slot<i>", each with "DetailButton" (its detail panel
//                            "Detail") and "AvailableButton" (its open-slot panel "Available"),
//                            its row (UIDeploymentModelView) with "Name", "TimeLeft" and "Progress"
//
// Every slot has a "State" object whose children, one per state of the slot ("SlotOpen",
// "SlotUsed", ...), follow the slot's state value; the builder and research slots also label their
// job and time left.
//
// Each slot is a row of the content, its controls in the row's columns (the pooled manufacturing
// and repair slots one below the other); the pictures of a slot take no touch.
//
// The default group is "Construction"; the player base HUD ("MainHud") makes it the default,
// the map HUD ("MapHud") the deployments.
//
// Main thread only.

#include <cstdint>

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class ProgressTrackerUI;

struct ProgressTrackerScene {
  static constexpr const char* OBJECT_NAME = "ProgressTrackerUI";
  static constexpr const char* CONSTRUCTION_GROUP = "Construction";
  static constexpr const char* MANUFACTURING_GROUP = "Manufacturing";
  static constexpr const char* DEPLOYMENT_GROUP = "Deployment";
  static constexpr int32_t DEPLOYMENT_PANELS = 5;
  static constexpr float SLIDE_OUT_TIME = 0.25F;
  // The slots' rows and their controls' columns: the controls start CONTROLS_INSET in from the
  // content's left edge, beside the HUD's controls along the screen's edge, four columns of a
  // row's height each.
  static constexpr float ROW_HEIGHT = 48.0F;
  static constexpr float CONTROLS_INSET = 100.0F;
  // The slot panel's size at the screen's left edge: the inset, four columns and seven rows.
  static constexpr float CONTENT_WIDTH = CONTROLS_INSET + 4 * ROW_HEIGHT;
  static constexpr float CONTENT_HEIGHT = 7 * ROW_HEIGHT;

  // Builds the panel under pParent (inactive while it is built, then active); answers its panel.
  static ProgressTrackerUI* BuildInto(engine::GameObject* pParent);
};

}  // namespace vyk::quillon
