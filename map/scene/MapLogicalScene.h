#pragma once
// MapLogicalScene: the built-in logical map scene "default_map" that the map asset service loads:
// a root with the scene specifier naming the map camera controller (over a camera of its own
// whose vanishing point is raised by VIEW_OFFSET_* hundredths of a near-plane unit and whose
// facing the entities' labels take, with a modifier chain holding a panner, the release momentum, a rotation zone over the realm's
// far corner (ROTATION_ZONE_*) and a bounds restriction over the realm, and the touch input that casts through it onto the
// scene's colliders), the grid mapper, the ground (one collider over the grid with the ground
// input handler), the selection marker, the parent of the entity objects and the weather (two
// rings of 256 units: a 3 x 3 grid of squares over the realm, the fog following the map camera),
// the logistics range rings around the player's base (up to three) and the entity templates
// (MapEntityTemplates); in developer builds the troop-sending panel stub. Register makes it
// loadable (idempotent).
//
// Main thread only.

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::map {

class MapCameraController;

class MapLogicalScene {
 public:
  static constexpr const char* ROOT_NAME = "MapLogicalScene";
  static constexpr float DEFAULT_VIEW_TARGET_X = 384.0F;
  static constexpr float DEFAULT_VIEW_TARGET_Z = 384.0F;
  static constexpr float DEFAULT_PITCH = 60.0F;
  static constexpr float DEFAULT_DISTANCE = 15.0F;
  // The off-centre shift of the map camera's view (ObliquePerspectiveCamera), in hundredths of a
  // near-plane unit: the vanishing point moves up.
  static constexpr float VIEW_OFFSET_X = 0.0F;
  static constexpr float VIEW_OFFSET_Y = 5.0F;
  // The rectangle the view target is held in (the realm's cells).
  static constexpr float REALM_MIN = 0.0F;
  static constexpr float REALM_MAX = 768.0F;
  // The zone where the camera turns by ROTATION_ZONE_YAW degrees: a square of ROTATION_ZONE_SIZE
  // cells around (ROTATION_ZONE_CENTRE, ROTATION_ZONE_CENTRE), blending in over ROTATION_ZONE_BLEND.
  static constexpr const char* ROTATION_ZONE_NAME = "MapCameraRotationZone";
  static constexpr float ROTATION_ZONE_CENTRE = 704.0F;
  static constexpr float ROTATION_ZONE_SIZE = 96.0F;
  static constexpr float ROTATION_ZONE_BLEND = 16.0F;
  static constexpr float ROTATION_ZONE_YAW = 20.0F;
  static constexpr const char* GROUND_NAME = "MapGround";
  static constexpr const char* SELECTION_NAME = "MapSelection";
  static constexpr float SELECTION_MARKER_HEIGHT = 0.05F;
  static constexpr const char* WEATHER_NAME = "MapWeather";
  static constexpr float WEATHER_RING_WIDTH = 256.0F;
  static constexpr const char* LOGISTICS_NAME = "LogisticsArea";
  // Developer builds: the object of the map's developer panels.
  static constexpr const char* DEVELOPER_TOOLS_NAME = "MapDeveloperTools";
  static constexpr int LOGISTICS_RING_COUNT = 3;
  static void Register();

 private:
  static void BuildWeather(engine::GameObject* pRoot, MapCameraController* pCameraController);
};

}  // namespace vyk::quillon::map
