#pragma once
// DefaultPlayerBaseScene: the player base scene "default_player_base" as this client ships it,
// built by code: the scene root (PlayerBaseSceneSpecifier) with the aerial base camera (the host
// of the audio listener, so the canal's ambience zone is heard from it), the
// ground on the layer "Ground" covered by one placement graph generated when the scene is built,
// one slot per slot of the sample base (SAMPLE_SLOTS) under the slots parent, each with its
// construction visuals (one animation with particles), the general slot
// template, the environment effects, and the object templates of the built-in resources: the
// building models under "Debug/Building/<name>" (BUILDING_TEMPLATES: input and graphics
// handlers, a box collider, a footprint and the viewpoints of the item carousel's model viewer), the props (PROP_TEMPLATES) and the unit models
// (VEHICLE_TEMPLATES, plain inactive cubes with their rigs, ROTOR_VEHICLE with a rotor; each
// also under UNIT_MODELS_FOLDER, where the windows showing a unit's "Template" look), the
// headquarters' tap guard and construction sequence, the traffic (BaseTrafficScene), and the
// spots tagged PRESET_SPOTS_TAG (children of one tagged object) on free ground, the unprotected-resources
// panel (UNPROTECTED_RESOURCES_NAME, one model context per resource), the garage area's parked
// vehicles (PARKING_LOT_NAME: one row of PARKING_SLOTS slots per role, PARKING_ROWS, each with
// its label's model context; one model per PARKING_MODEL_RATIO units held; a tap on the area
// opens the garage window), and the marchless
// missions' objects (MissionSceneObjects: the local mission manager and the static mission
// markers of STATIC_MISSIONS), and the scene's authored scriptable events and popups
// (SceneScriptableEvents, last, once the templates are stored).
//
// Register keeps a scene the game's bundles or a test registered already. The templates are made
// with the scene, which is loaded once per process and never unloaded, so they live as long.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "screens/combat/missions/MissionSceneObjects.h"
#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class DefaultPlayerBaseScene {
 public:
  static constexpr const char* ROOT_NAME = "PlayerBaseRoot";
  static constexpr const char* GROUND_NAME = "Ground";
  static constexpr const char* UNPROTECTED_RESOURCES_NAME = "UnprotectedResources";
  // The base's moving decoration, switched off with the scene (GeneralComponentEnabler).
  static constexpr const char* AMBIENCE_NAME = "Ambience";
  // Under the ambience: the yard's swinging crane and the drifting supply balloon.
  static constexpr const char* CRANE_NAME = "YardCrane";
  // Heard from the crane while the base shows: its motor's hum, looping, and the balloon's burner,
  // a single firing (both started each time the ambience is switched on).
  static constexpr const char* CRANE_HUM = "Crane_Hum";
  static constexpr const char* BALLOON_BURNER = "Balloon_Burner";
  // At the crane's top: its warning light, its alpha flickering between these bounds.
  static constexpr const char* WARNING_LIGHT_NAME = "WarningLight";
  static constexpr std::array<float, 2> WARNING_LIGHT_ALPHA{0.2F, 1.0F};
  // The canal along the yard's edge, its water streaming.
  static constexpr const char* CANAL_NAME = "Canal";
  // Beside it, the zone where the canal is heard (the base camera hosts the audio listener): the
  // ambience event and the zone's radius, which holds the camera over the yard's edge but not
  // over the middle of the base.
  static constexpr const char* CANAL_AMBIENCE_NAME = "CanalAmbience";
  static constexpr const char* CANAL_AMBIENCE = "Ambience_Canal";
  static constexpr float CANAL_AMBIENCE_RADIUS = 25.0F;
  // The base's light (SceneLightingController on the root).
  static constexpr engine::Color SHADOW_COLOR{0.22F, 0.25F, 0.38F, 1.0F};
  static constexpr engine::Color BACK_LIGHT{0.95F, 0.78F, 0.55F, 1.0F};
  // Under the environment effects: the base's look, with the intensity of its lit areas.
  static constexpr const char* LOOK_NAME = "BaseLook";
  static constexpr float LIT_AREA_INTENSITY = 0.62F;
  static constexpr const char* BALLOON_NAME = "SupplyBalloon";
  static constexpr const char* BALLOON_SHADOW_NAME = "SupplyBalloonShadow";
  static constexpr const char* GROUND_LAYER = "Ground";
  static constexpr int32_t GROUND_LAYER_INDEX = 9;
  static constexpr float SLOT_SPACING = 8.0F;
  static constexpr float GRID_SIZE = 48.0F;
  static constexpr std::array<int32_t, 7> SAMPLE_SLOTS{0, 1, 2, 3, 4, 14, 21};
  static constexpr std::array<std::string_view, 9> BUILDING_TEMPLATES{"Headquarters_01", "Farm_01",      "Farm_02",
                                                                      "Mine_01",         "Mine_02",      "Unbuilt_01",
                                                                      "Watchtower_01",   "Watchtower_02", "RepairBay_01"};
  // Free ground where a new building may stand first (the layout editor's tutorial spots).
  static constexpr const char* PRESET_SPOTS_TAG = "BuildingTutorialPresetSpots";
  static constexpr std::array<std::array<float, 2>, 3> PRESET_SPOTS{{{36.5F, 36.5F}, {36.5F, 8.5F}, {8.5F, 36.5F}}};
  static constexpr std::array<std::string_view, 1> PROP_TEMPLATES{"Props/Fountain"};
  // The building models' menu size (PlayerBaseBuildingAnchors).
  static constexpr float MENU_SIZE = 250.0F;
  // The viewpoints each building model stores for the item carousel's model viewer (a camera
  // collection under VIEWPOINTS_NAME; each looks at the model from its local position).
  struct Viewpoint {
    std::string_view name;
    engine::Vector3 position;
  };
  static constexpr const char* VIEWPOINTS_NAME = "ViewerCameras";
  static constexpr std::array<Viewpoint, 2> VIEWPOINTS{Viewpoint{"Default", {6.0F, 5.0F, -6.0F}},
                                                       Viewpoint{"Front", {0.0F, 2.0F, -7.0F}}};
  // The headquarters' model carries its tap guard and its construction sequence (under
  // HQ_CONSTRUCTION_NAME: scaffold pieces at these delays, one crane, the dust and the beam).
  static constexpr std::string_view HEADQUARTERS_TEMPLATE = "Headquarters_01";
  static constexpr const char* HQ_CONSTRUCTION_NAME = "HQConstruction";
  static constexpr std::array<float, 3> HQ_PIECE_DELAYS{0.0F, 0.5F, 1.0F};
  // The sample slot whose construction shows a scaffold (SCAFFOLD_NAME: pieces at these delays
  // around a crane, with its dust); the others show one animation with particles.
  static constexpr int32_t SCAFFOLD_SLOT = 14;
  static constexpr const char* SCAFFOLD_NAME = "ConstructionScaffold";
  static constexpr std::array<float, 3> SCAFFOLD_PIECE_DELAYS{0.0F, 0.8F, 1.6F};
  static constexpr float HQ_CLIP_SECONDS = 0.5F;
  // The markers of the sample world's static missions (reference, ground x, ground z), beside the
  // local mission manager under MissionSceneObjects::PARENT_NAME.
  static constexpr std::array<MissionSceneObjects::Marker, 1> STATIC_MISSIONS{{{"Outpost", 40.0F, 24.0F}}};
  static constexpr const char* PARKING_LOT_NAME = "ParkingLot";
  // The named action a tap on the garage area runs.
  static constexpr const char* GARAGE_ACTION = "OpenParkingLotScreen";
  // The rows in the parking lot's order of roles.
  static constexpr std::array<std::string_view, 4> PARKING_ROWS{"Assault", "Heavy", "Recon", "Strike"};
  // Each row's label (its model context): the held amount's text and the mark for any held
  // (its states "True" and "False").
  static constexpr const char* PARKING_LABEL_NAME = "Label";
  static constexpr const char* PARKING_AMOUNT_NAME = "Amount";
  static constexpr const char* PARKING_OWNED_NAME = "Owned";
  static constexpr int32_t PARKING_SLOTS = 4;
  static constexpr float PARKING_SPACING = 2.0F;
  static constexpr std::array<float, 2> PARKING_LOT_AT{20.0F, 40.0F};
  // The sample player holds tens of each unit: one model per ten.
  static constexpr float PARKING_MODEL_RATIO = 10.0F;
  // The models of the sample units (their display packages' "BattleReplayTemplate"): parked
  // vehicles, walking agents and the battle replay load them by these names.
  static constexpr std::array<std::string_view, 9> VEHICLE_TEMPLATES{
      "Vehicle_Harvester", "Trap_Sentry",        "Vehicle_Raider",  "Vehicle_Striker", "Vehicle_Juggernaut",
      "Vehicle_Outrider",  "Vehicle_Pathfinder", "Vehicle_Bulwark", "Vehicle_Vanguard"};
  // The folder the unit models are stored under a second time, for the windows that show a unit
  // by its display package's "Template".
  static constexpr const char* UNIT_MODELS_FOLDER = "Models/";
  // The unit model with a rotor (its rig turns it while the model moves).
  static constexpr std::string_view ROTOR_VEHICLE = "Vehicle_Striker";
  static constexpr const char* ROTOR_NAME = "Rotor";
  // The other unit models' rig: the driver's seat (its figure the first child), the gun, and four
  // wheels named "wheel_<n>", each with its dust.
  static constexpr const char* DRIVER_NAME = "Driver";
  static constexpr const char* GUN_NAME = "Gun";
  struct SampleZone {
    int32_t zoneId;
    std::array<int32_t, 2> slots;
  };
  static constexpr std::array<SampleZone, 2> SAMPLE_ZONES{{{1, {1, 2}}, {2, {3, 4}}}};

  static void Register();
};

}  // namespace vyk::quillon
