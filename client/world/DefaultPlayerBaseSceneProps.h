#pragma once
// DefaultPlayerBaseSceneProps: the scenery pieces of the player base scene, built by code beside
// DefaultPlayerBaseScene:
//
//   under the ambience's SCENERY_NAME (stopped and restarted with the base by its enabler, but
//   for the searchlight):
//     SEARCHLIGHT_NAME  a searchlight sweeping its body and raising and lowering its lens (for
//                       good: the base's switch leaves it alone);
//     FLAG_NAME         the yard's flag, its cloth wearing away (its "_Progress" falls from 1
//                       once FLAG_DELAY seconds have passed, FLAG_WEAR a second);
//     BUNTING_NAME      pennants strung between two poles (BUNTING_T along the line);
//     BANNER_NAME       the welcome banner, unrolling ("Start") BANNER_DELAY seconds after the
//                       base first shows, with its confetti;
//     SPARKS_NAME       a welder's sparks, switched off after SPARKS_SECONDS; SMOKE_PUFF_NAME a
//                       puff of smoke, gone after SMOKE_PUFF_SECONDS; BURST_NAME a one-shot burst of
//                       BURST_SECONDS that switches its object off when it ends;
//     COIL_NAME         the power coil: lightning between the corners of its square top
//                       (COIL_CORNERS corners), its beams' material pulsing;
//     CONVEYOR_NAME     the yard's conveyor belt, its texture scrolling at CONVEYOR_RATE;
//     CRATE_NAME        a supply crate with its inner glow and star glow (switched by the scene)
//                       and its coins (COIN_SPRAY_NAME), jumping out and falling as the base
//                       first shows, switched off after COIN_SECONDS; a tap on it opens its
//                       independent menu (CRATE_MENU_ID) and pans the base camera to it;
//     FOG_NAME          the base's fog, lifting from its near distances to its far ones as the
//                       base first shows;
//     GARAGE_GATE_NAME  the garage's gate, open while anything is inside its trigger volume; the
//                       volume and the mechanic (MECHANIC_NAME, walking in and out of the garage
//                       through it) are on the "Ignore Raycast" layer, so they never take a tap
//                       meant for the garage behind.
//   on the base camera: the field of view fitted to the screen's aspect (CAMERA_FOV) and the heat
//     haze pass (HEAT_HAZE_MATERIAL).
//   DressBuildingModel: the identity and transform table of a building template, its declared
//     scale and offset in the windows (HEADQUARTERS_SCALE and HEADQUARTERS_OFFSET for the
//     headquarters), and its graphics' lightmap setter (template id = the model's name, renderer
//     LIGHTMAP_RENDERER).
//   DressUnitModel: a unit model's hull (HULL_NAME) and cheap shadow (SHADOW_OBJECTS under the
//     model, shown at far detail levels, LOD_LEVELS levels, while the hull then casts none), and
//     its declared scale in the windows (UNIT_MODEL_SCALE).
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/Math.h"

namespace vyk::engine {
class GameObject;
class Transform;
class Camera;
}  // namespace vyk::engine

namespace vyk::library {
class SceneObjectScriptableVariable;
class ComponentScriptableVariable;
}  // namespace vyk::library

namespace vyk::quillon {

class DefaultPlayerBaseSceneProps {
 public:
  static constexpr const char* SCENERY_NAME = "Scenery";
  static constexpr const char* SEARCHLIGHT_NAME = "Searchlight";
  static constexpr const char* LENS_NAME = "Lens";
  static constexpr const char* FLAG_NAME = "YardFlag";
  static constexpr float FLAG_DELAY = 2.0F;
  static constexpr float FLAG_WEAR = 0.05F;
  static constexpr const char* BUNTING_NAME = "Bunting";
  static constexpr std::array<float, 3> BUNTING_T{0.25F, 0.5F, 0.75F};
  static constexpr const char* BANNER_NAME = "WelcomeBanner";
  static constexpr float BANNER_DELAY = 1.5F;
  static constexpr const char* CONFETTI_NAME = "Confetti";
  static constexpr const char* BANNER_SOUND = "Base_Banner_Fanfare";
  static constexpr const char* COIL_SOUND = "Base_Coil_Hum";
  static constexpr const char* SPARKS_NAME = "WelderSparks";
  static constexpr float SPARKS_SECONDS = 4.0F;
  static constexpr const char* SMOKE_PUFF_NAME = "SmokePuff";
  static constexpr float SMOKE_PUFF_SECONDS = 3.0F;
  static constexpr const char* BURST_NAME = "OpeningBurst";
  static constexpr float BURST_SECONDS = 1.0F;
  static constexpr const char* COIL_NAME = "PowerCoil";
  static constexpr int32_t COIL_CORNERS = 4;
  static constexpr const char* LIGHTNING_MATERIAL = "Lightning_Material";
  static constexpr const char* CONVEYOR_NAME = "ConveyorBelt";
  static constexpr engine::Vector2 CONVEYOR_RATE{0.5F, 0.0F};
  static constexpr const char* CRATE_NAME = "SupplyCrate";
  // The coins that jump out of the crate (UI pieces under it, scaled to the yard) and switch off
  // after COIN_SECONDS.
  static constexpr const char* COIN_SPRAY_NAME = "CoinSpray";
  static constexpr int32_t COIN_COUNT = 3;
  static constexpr float COIN_SPRAY_SCALE = 0.01F;
  static constexpr float COIN_SECONDS = 2.5F;
  // A tap on the crate opens the game data's crate menu (CRATE_MENU_ID, titled CRATE_MENU_TITLE)
  // on the base stack's CRATE_MENU_LAYER, following the base camera, which pans to the crate; the
  // next tap closes it. The crate's box collider is CRATE_SIZE.
  static constexpr const char* CRATE_MENU_ID = "SupplyCrateMenu";
  static constexpr const char* CRATE_MENU_LAYER = "RadialMenu";
  static constexpr const char* CRATE_MENU_TITLE = "CRATE_MENU_TITLE";
  static constexpr engine::Vector3 CRATE_SIZE{1.0F, 1.0F, 1.0F};
  // On open ground beside the slots, in the base camera's view.
  static constexpr engine::Vector3 CRATE_AT{36.0F, 0.5F, 16.0F};
  static constexpr const char* FOG_NAME = "BaseFog";
  static constexpr const char* GARAGE_GATE_NAME = "GarageGate";
  static constexpr const char* MECHANIC_NAME = "Mechanic";
  // The gate across the garage's front (ground x, y, ground z) and its volume's size.
  static constexpr engine::Vector3 GATE_AT{23.0F, 1.5F, 38.5F};
  static constexpr engine::Vector3 GATE_SIZE{8.0F, 3.0F, 1.0F};
  // The mechanic's walk, from before the gate into the garage.
  static constexpr std::array<std::array<float, 2>, 2> MECHANIC_WALK{{{23.0F, 35.5F}, {23.0F, 41.5F}}};
  static constexpr std::array<float, 2> CAMERA_FOV{40.0F, 55.0F};
  static constexpr const char* HEAT_HAZE_MATERIAL = "HeatHaze_Material";
  // The chimney smoke's particle sheet: tiles across and down, and its tile.
  static constexpr engine::Vector2 SMOKE_SHEET{4.0F, 4.0F};
  static constexpr const char* SMOKE_PARTICLE = "ChimneySmoke";
  static constexpr float HEADQUARTERS_SCALE = 0.8F;
  static constexpr engine::Vector3 HEADQUARTERS_OFFSET{0.0F, -0.25F, 0.0F};
  static constexpr int32_t LIGHTMAP_RENDERER = 0;
  static constexpr const char* SHADOW_OBJECTS = "ShadowObjects";
  static constexpr const char* HULL_NAME = "Hull";
  static constexpr int32_t LOD_LEVELS = 3;
  // A unit model is shown this much larger in a window's model display than on the base.
  static constexpr float UNIT_MODEL_SCALE = 1.5F;
  // The balloon shadow's place among the ground's decals.
  static constexpr int32_t BALLOON_SHADOW_ORDER = 2;
  // The warning light glows on the transparent effects layer.
  static constexpr int32_t GLOW_LAYER = 1;

  // The scenery under pAmbience; the camera's own parts on pCamera.
  static void Build(engine::Transform* pAmbience, engine::GameObject* pCamera);
  // The chimney smoke's particle sheet, the balloon shadow's decal and the warning light's layer.
  static void DressAmbience(engine::GameObject* pSmoke, engine::GameObject* pShadow, engine::GameObject* pWarningLight);
  static void DressBuildingModel(engine::GameObject* pModel, std::string_view pName);
  static void DressUnitModel(engine::GameObject* pModel);
  // The base camera and its controller as the scene publishes them while it lives.
  static constexpr const char* BASE_CAMERA_VARIABLE = "BaseCamera";
  static constexpr const char* BASE_CAMERA_CONTROLLER_VARIABLE = "BaseCameraController";
  static const std::shared_ptr<library::SceneObjectScriptableVariable>& BaseCameraVariable();
  static const std::shared_ptr<library::ComponentScriptableVariable>& BaseCameraControllerVariable();
};

}  // namespace vyk::quillon
