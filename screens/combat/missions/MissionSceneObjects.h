#pragma once
// MissionSceneObjects: the marchless missions' objects of a world scene, built by code under one
// parent: the local mission manager (MissionManager, which becomes a scene root of its own when it
// starts, so the mission and deployment windows reach one live manager), the mission panel beside
// it (MissionHUDManager, listing the manager's missions) and one selectable marker
// per static mission (StaticMissionInfo over a world entity, a collider and a scene-object input
// handler), whose selection opens the mission's preview window.
//
// Main thread only.

#include <span>
#include <string_view>

namespace vyk::engine {
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

struct MissionSceneObjects {
  static constexpr const char* PARENT_NAME = "Missions";
  static constexpr const char* MANAGER_NAME = "MissionManager";
  // A marker is named this prefix and its mission's reference.
  static constexpr const char* MARKER_PREFIX = "StaticMission_";

  struct Marker {
    std::string_view missionRef;
    float x;
    float z;
  };

  // Builds the parent with the manager and the markers under pParent; answers the parent.
  static engine::GameObject* Build(engine::Transform* pParent, std::span<const Marker> pMarkers);
};

}  // namespace vyk::quillon
