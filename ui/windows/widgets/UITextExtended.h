#pragma once
// UITextExtended and UIGradientText: mesh modifiers of text labels.
//
// UITextExtended draws underlines ("<u>" ... "</u>") and strike-throughs ("<s>" ... "</s>"):
// when the label shows a new text it removes the tokens of each pair that occurs whole (a text
// with only one token of a pair keeps that pair visible) and writes the shown form back; at
// each mesh rebuild it parses the original text for the decorated spans of each line and
// appends one flat quad per span, coloured like and textured with the centre texel of a laid-out
// "_" of the label's own settings:
//   underline:      y = max(S3.y, E2.y) + Offset - 8, down by LineThickness
//   strike-through: y = the vertical middle of the first character, down by LineThickness
// (S the span's first character quad, E its last; corners 0 TL, 1 TR, 2 BR, 3 BL). A span that
// reaches a line feed ends on the line feed's own quad and goes on from the next line's first
// character. Only a pair removed from the shown text draws lines. The parse counts the
// characters of every token removed, of both kinds and also an end token that closes no span,
// so a text that mixes underlines and strike-throughs keeps its spans in place. Spans whose
// characters have no quad are skipped.
//
// UIGradientText recolours every glyph quad with a vertical two-colour gradient (Down: fromColor
// along the top edge and toColor along the bottom; Up: the reverse).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/MeshEffect.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

struct TokenSegment {
  std::vector<engine::UIVertex> startQuad;
  std::vector<engine::UIVertex> endQuad;
};

struct TextExtendedSettings {
  virtual ~TextExtendedSettings() = default;
};
struct UnderlineTextExtendedSettings : TextExtendedSettings {
  float LineThickness = 4;
  float Offset = 0;
};
struct StrikeThroughTextExtendedSettings : TextExtendedSettings {
  float LineThickness = 4;
};

class TextExtendedProcessor {
 public:
  static constexpr int32_t QUAD_VERT_COUNT = 4;
  virtual ~TextExtendedProcessor() = default;
  virtual std::string startToken() const = 0;
  virtual std::string endToken() const = 0;
  // The quad (four vertices, positions only) that decorates one segment.
  virtual std::vector<engine::UIVertex> Process(const TokenSegment& pTokenSegment) const = 0;
};

template <class T>
class GenericTextExtendedProcessor : public TextExtendedProcessor {
 public:
  explicit GenericTextExtendedProcessor(const T* pSettings) : settings(pSettings) {}

 protected:
  const T* settings;
};

class UnderlineTextExtendedProcessor final : public GenericTextExtendedProcessor<UnderlineTextExtendedSettings> {
 public:
  using GenericTextExtendedProcessor::GenericTextExtendedProcessor;
  std::string startToken() const override { return "<u>"; }
  std::string endToken() const override { return "</u>"; }
  std::vector<engine::UIVertex> Process(const TokenSegment& pTokenSegment) const override;
};

class StrikeThroughTextExtendedProcessor final : public GenericTextExtendedProcessor<StrikeThroughTextExtendedSettings> {
 public:
  using GenericTextExtendedProcessor::GenericTextExtendedProcessor;
  std::string startToken() const override { return "<s>"; }
  std::string endToken() const override { return "</s>"; }
  std::vector<engine::UIVertex> Process(const TokenSegment& pTokenSegment) const override;
};

class UITextExtended final : public engine::Cloneable<UITextExtended, engine::BaseMeshEffect> {
 public:
  static constexpr int32_t QUAD_VERT_COUNT = 4;
  struct TextContent {
    std::string originalText;
    std::string formattedText;
  };

  UnderlineTextExtendedSettings UnderlineSettings;
  StrikeThroughTextExtendedSettings StrikeThroughSettings;

  UITextExtended() = default;
  UITextExtended(const UITextExtended& pOther);

  void ModifyMesh(engine::VertexHelper& pHelper) override;
  const TextContent* Content() const { return textContent.get(); }

  // The segments of pText between pStart and pEnd tokens over a label's vertex list, one per
  // span and line; every token of pAllTokens found in the text counts as removed characters.
  static void ParseForTokenSegments(const std::string& pText, std::vector<TokenSegment>& pList, const std::string& pStart,
                                    const std::string& pEnd, const std::vector<std::string>& pAllTokens,
                                    const engine::VertexHelper& pVertices);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildProcessors();
  void OnLabelChanged();
  // Removes from pText the tokens of each pair it holds whole, from the last processor to the
  // first; true for each processor whose pair was removed.
  std::vector<bool> RemovedPairs(std::string& pText) const;

  std::unique_ptr<TextContent> textContent;
  std::vector<std::unique_ptr<TextExtendedProcessor>> Processors;
  engine::Ref<engine::Text> cachedTextComponent;
  engine::Ref<engine::RectTransform> cachedRectTransform;
  engine::VertexHelper* cachedVertexHelper = nullptr;  // the list being modified, during ModifyMesh only
  std::vector<TokenSegment> cachedTokenSegments;
  bool processingLabel = false;
  bool listening = false;
  engine::Graphic::ListenerId labelListener = 0;
};

class UIGradientText final : public engine::Cloneable<UIGradientText, engine::BaseMeshEffect> {
 public:
  enum class Direction : int32_t { Up = 0, Down = 1 };
  engine::Color fromColor = engine::Color::white();
  engine::Color toColor = engine::Color::black();
  Direction direction = Direction::Up;

  UIGradientText() = default;
  UIGradientText(const UIGradientText&) = default;
  void ModifyMesh(engine::VertexHelper& pHelper) override;
};

}  // namespace vyk::quillon
