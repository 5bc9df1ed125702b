#pragma once
// Input: the device's touch screen and mouse, as the client reads them each frame.
//
// Headless: tests (or a developer tool) feed the input. Touches are given as the fingers that are
// down in the next frame (SetTouches); at the start of each frame (Engine::Step) the fed fingers
// become the frame's touches, in the order given, with their phase and movement derived from the
// previous frame by finger id:
//   - a finger not down in the previous frame: phase Began, deltaPosition (0, 0);
//   - a finger down before: deltaPosition = position - previous position, phase Moved when that
//     is not zero, else Stationary.
// Lifted fingers are simply absent. The fed set stays in force until it is fed again, so a finger
// held still needs feeding once. The mouse (presence, buttons, position) and the axes (for example
// "Mouse ScrollWheel") are plain values set by hand and read as they are; an unknown axis reads 0.
//
// Keys: SetKeyDown marks a key as going down in the next frame; GetKeyDown is true for it during
// that one frame only (the mark is used up by the frame that begins). SetKeyUp and GetKeyUp do the
// same for a key being released, SetMouseButtonUp and GetMouseButtonUp for a mouse button.
//
// The state belongs to the current engine; without an engine every read gives "nothing pressed".
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace vyk::engine {

// Keyboard keys by their character codes (letters lower case).
enum class KeyCode : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1 = 49,
  Alpha2 = 50,
  Alpha3 = 51,
  Alpha4 = 52,
  Alpha5 = 53,
  Alpha6 = 54,
  Alpha7 = 55,
  Alpha8 = 56,
  Alpha9 = 57,
  A = 97,
  B = 98,
  D = 100,
  S = 115,
  W = 119,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282,
  RightShift = 303,
  LeftShift = 304,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// One finger as fed: its id and screen position in pixels (origin bottom left).
struct TouchPoint {
  int fingerId = 0;
  float x = 0;
  float y = 0;
};

class Input {
 public:
  Input() = delete;

  // The frame's touches.
  static int touchCount();
  // The touch at index pIndex of the frame (0 <= pIndex < touchCount()); a default touch otherwise.
  static Touch GetTouch(int pIndex);
  // Default true.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool pValue);

  // Default false.
  static bool mousePresent();
  static void SetMousePresent(bool pValue);
  // Button 0 primary, 1 secondary (right), 2 middle; false for others.
  static bool GetMouseButton(int pButton);
  static void SetMouseButton(int pButton, bool pHeld);
  // Whether the button was released during this frame (0, 1 or 2; false for others).
  static bool GetMouseButtonUp(int pButton);
  // The button is released in the next frame (that one frame only, as SetKeyUp).
  static void SetMouseButtonUp(int pButton);
  // Screen position in pixels; z is 0.
  static Vector3 mousePosition();
  static void SetMousePosition(Vector3 pPosition);

  static float GetAxis(std::string_view pAxisName);
  static void SetAxis(std::string_view pAxisName, float pValue);

  // The fingers down from the next frame on (see the header comment).
  static void SetTouches(std::vector<TouchPoint> pFingers);
  // Whether the key went down during this frame.
  static bool GetKeyDown(KeyCode pKey);
  // The key goes down in the next frame.
  static void SetKeyDown(KeyCode pKey);
  // Whether the key is held down during this frame.
  static bool GetKey(KeyCode pKey);
  // The key is held (or no longer) from the next frame on.
  static void SetKeyHeld(KeyCode pKey, bool pHeld);
  // Whether the key was released during this frame.
  static bool GetKeyUp(KeyCode pKey);
  // The key is released in the next frame.
  static void SetKeyUp(KeyCode pKey);

  // Every value back to its default (no touches, no mouse, axes 0).
  static void ResetInputState();
};

}  // namespace vyk::engine
