#pragma once
// CameraInput: the engine input state the camera modifiers read directly.
//   IsUserInput: a mouse is present and its primary button is held, or multi-touch is enabled and
//   at least one touch is down.
//   GameTime / FrameTime: the engine's scaled time and the frame's length (0 with no engine).
//
// Main thread only.

namespace vyk::quillon::map::camera_input {

bool IsUserInput();
int TouchCount();
float GameTime();
float FrameTime();

}  // namespace vyk::quillon::map::camera_input
