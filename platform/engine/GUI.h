#pragma once
// GUI: the immediate-mode interface of developer screens. Once per frame, after LateUpdate,
// the engine calls OnGUI on every started, enabled and active component (in the order they
// were made); what those calls draw is the frame's immediate-mode picture. Headless, a label
// is kept as its text, so a screen or a test reads what the last pass drew.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace vyk::engine {

class GUI {
 public:
  // Draws a text label in the current pass.
  static void Label(std::string_view pText);
  // The labels the latest complete pass drew, in drawing order.
  static const std::vector<std::string>& LastPassLabels();

  // Called by the engine around its pass.
  static void BeginPass();
  static void EndPass();
};

}  // namespace vyk::engine
