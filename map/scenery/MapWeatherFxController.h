#pragma once
// MapWeatherFxController: the map's weather. With n rings it lays out a (2n - 1) x (2n - 1) grid of
// squares from the world origin (ring 0 the centre square, ring n - 1 the border band; a column or
// row has the width of the ring met on a straight line from the border), one MapWeatherFxInstance
// each on a child object "weather_instance_<x>_<y>" at the square's centre + effectOffset, and
// switches the scene's distance fog on. Every frame each square steps (x outer, y inner), then the
// fog is set from the camera's view-area centre on the ground: a bilinear blend of the fogs of the
// four squares around that point on a uniform grid of squareCount squares of ring 0's width.
//
// What holds:
//   - FindRing(x, y, n) is -1 outside the grid; GetLength(s) is the edge of column s;
//     GetWeatherInstanceCenter uses the square's ring width on both axes.
//   - GetFogInterpolationArea / GetInterpolationValue: the squares on each side of the point and
//     the weights between them; at the border both corners fall on the same square.
//   - No camera controller: the fog is sampled at the grid's (0, 0) corner.
//   - A definition without rings builds nothing and leaves the fog alone (logged once); a ring
//     without effects builds empty squares that keep the ring's default fog (logged once per ring).
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/SceneComponentBase.h"
#include "core/Rectangle.h"
#include "map/scenery/MapWeatherFxInstance.h"
#include "map/scenery/MapWeatherFxRingDefinition.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon::map {

class MapCameraController;

class MapWeatherFxController final
    : public engine::Cloneable<MapWeatherFxController, library::SceneComponentBase> {
 public:
  static constexpr const char* LOG_FILTER = "Effects";
  static constexpr const char* INSTANCE_PREFIX = "weather_instance_";

  MapWeatherFxController() = default;
  // A copy takes the settings only; it builds its own squares when it wakes.
  MapWeatherFxController(const MapWeatherFxController& pOther)
      : Cloneable(pOther),
        weatherFxDefinition(pOther.weatherFxDefinition),
        effectOffset(pOther.effectOffset),
        cameraController(pOther.cameraController) {}

  // Settings.
  std::shared_ptr<const MapWeatherFxRingDefinition> weatherFxDefinition;
  engine::Vector3 effectOffset{0.0F, 10.0F, 0.0F};
  engine::Ref<MapCameraController> cameraController;

  FogData GetFog(engine::Vector2 pPositionInMapNormalized) const;
  // The normalised position the fog is sampled at this frame.
  engine::Vector2 FogPosition() const;
  int RingCount() const { return ringCount; }
  int SquareCount() const { return squareCount; }
  float SquareTotalLength() const { return squareTotalLength; }
  MapWeatherFxInstance* Instance(int pX, int pY) const;

  static int FindRing(int pX, int pY, int pRingCount);
  static float GetLength(int pSquare, const MapWeatherFxRingDefinition& pDefinition);
  static engine::Vector3 GetWeatherInstanceCenter(int pX, int pY, const MapWeatherFxRingDefinition& pDefinition);
  static library::Rectangle GetFogInterpolationArea(int pSquareLength, engine::Vector2 pPositionInMapNormalized);
  static engine::Vector2 GetInterpolationValue(int pSquareLength, engine::Vector2 pPositionInMapNormalized);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void InitializeVariables();
  void UpdateFog();
  static float ColumnWidth(int pSquare, const MapWeatherFxRingDefinition& pDefinition);

  // [x][y], squareCount by squareCount.
  std::vector<std::vector<std::unique_ptr<MapWeatherFxInstance>>> weatherFxInstances;
  int ringCount = 0;
  int squareCount = 0;
  float squareTotalLength = 0.0F;
  bool areVariablesInitialized = false;
};

}  // namespace vyk::quillon::map
