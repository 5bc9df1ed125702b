#pragma once
// LayoutRebuilder: the engine's layout rebuild.
//
// MarkLayoutForRebuild(rect) finds the element's layout root (the topmost ancestor reached
// through a chain of parents that carry an enabled layout group) and queues it once; the engine
// rebuilds every queued root after the frame's LateUpdate calls. A rectangle with no layout
// group above it and no layout controller of its own queues nothing.
//
// A rebuild runs four passes over the root's subtree: the horizontal input step (children
// before parents), horizontal placement (parents before children, self controllers first),
// then the same two vertically. Disabled components take no part; a subtree under an element
// without layout components or groups is not entered.
//
// Main thread only.

#include "platform/engine/RectTransform.h"

namespace vyk::engine {

class LayoutRebuilder {
 public:
  LayoutRebuilder() = delete;
  static void MarkLayoutForRebuild(RectTransform* pRect);
  // Runs the four passes over pRoot at once.
  static void ForceRebuildLayoutImmediate(RectTransform* pRoot);
  // True while a rebuild is running.
  static bool IsRebuilding();
  // True when pRoot's layout root is queued for the next rebuild pass.
  static bool IsMarked(const RectTransform* pRect);
};

}  // namespace vyk::engine
