#pragma once
// MaterialPropertyBlock: per-renderer material values written over a shared material without
// copying it (Shader.h holds the global values every material reads). Headless: the values are
// kept for inspection.
//
// A renderer's block is copied in by PropertyBlocks::Get and out by PropertyBlocks::Set, so one
// block can be reused for many renderers. A renderer that is destroyed loses its block (a new
// renderer never inherits one).
//
// Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/NamedValues.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"

namespace vyk::engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view pName, float pValue) { floats_.Set(pName, pValue); }
  void SetColor(std::string_view pName, Color pValue) { colors_.Set(pName, pValue); }
  void SetVector(std::string_view pName, Vector4 pValue) { vectors_.Set(pName, pValue); }
  std::optional<Vector4> GetVector(std::string_view pName) const { return vectors_.Get(pName); }
  std::optional<float> GetFloat(std::string_view pName) const { return floats_.Get(pName); }
  std::optional<Color> GetColor(std::string_view pName) const { return colors_.Get(pName); }
  bool isEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
  }

 private:
  NamedValues<float> floats_;
  NamedValues<Color> colors_;
  NamedValues<Vector4> vectors_;
};

class PropertyBlocks {
 public:
  // Copies the renderer's own values into pBlock (replacing what it held).
  static void Get(const Renderer& pRenderer, MaterialPropertyBlock& pBlock) {
    auto& table = Table();
    auto found = table.find(&pRenderer);
    if (found != table.end() && !found->second.owner.Get()) {
      table.erase(found);
      found = table.end();
    }
    pBlock = found == table.end() ? MaterialPropertyBlock() : found->second.block;
  }
  // Makes pBlock's values the renderer's own (its material is untouched).
  static void Set(Renderer& pRenderer, const MaterialPropertyBlock& pBlock) {
    Table()[&pRenderer] = Entry{Ref<Renderer>(&pRenderer), pBlock};
  }

 private:
  struct Entry {
    Ref<Renderer> owner;
    MaterialPropertyBlock block;
  };
  static std::map<const Renderer*, Entry>& Table() {
    static std::map<const Renderer*, Entry> table;
    return table;
  }
};

}  // namespace vyk::engine
