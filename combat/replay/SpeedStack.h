#pragma once
// SpeedStack: the playback speed of the battle replay as a stack of speed entries. Several owners
// want a speed at once (the normal pace, the player's choice, a pause, a slow motion); the entry
// pushed last wins and the others wait underneath. Each entry carries an id so that an owner can
// change or withdraw its own entry without knowing what lies above it.
//
// Guarantees:
//   - AddSpeedControl appends on top, also when the id is already present.
//   - Modify sets every entry of that id; RemoveSpeedControl removes the topmost entry of that
//     id only (the others keep their places); an id not present changes nothing.
//   - GetCurrentSpeed is the top entry's speed, 1 when empty; GetCurrentId none when empty.
//   - PopTo pops until the top entry has that id (an id not present empties the stack).
//   - Ids compare exactly (ordinal).
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

namespace vyk::quillon {

class SpeedStack {
 public:
  struct SpeedControl {
    SpeedControl(std::string pId, float pSpeed = 1.0f) : Id(std::move(pId)), speed(pSpeed) {}
    std::string Id;
    float speed = 1.0f;
  };

  void AddSpeedControl(const std::string& pId, float pSpeed);
  void Modify(const std::string& pId, float pSpeed);
  void RemoveSpeedControl(const std::string& pId);
  float GetCurrentSpeed() const;
  std::optional<std::string> GetCurrentId() const;
  void Pop();
  void PopTo(const std::string& pId);
  void PopAll();

  const std::vector<SpeedControl>& States() const { return states; }

 private:
  std::vector<SpeedControl> states;
};

}  // namespace vyk::quillon
