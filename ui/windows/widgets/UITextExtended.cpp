/*
 * Works in two phases that share textContent. When the label changes, the original text is stored
 * and a form without tokens is written back; when the mesh is rebuilt, the original is parsed
 * again and its positions are mapped to the glyph quads of the stripped form. Processors supply
 * the token pairs and the line geometry, and their index ties a pair to its removal flag. The
 * gradient effect stands apart and rewrites vertex colours in place.
 */
#include "ui/windows/widgets/UITextExtended.h"

#include <algorithm>

namespace vyk::quillon {

namespace {
// An empty token never matches; the parser advances by the token's size, so such a match would
// keep it on the same byte forever.
bool DetectToken(const std::string& pText, size_t pAt, const std::string& pToken) {
  return !pToken.empty() && pAt + pToken.size() <= pText.size() && pText.compare(pAt, pToken.size(), pToken) == 0;
}

// The four vertices of character n, or none when the list does not hold them.
std::vector<engine::UIVertex> GetCharacterQuad(const engine::VertexHelper& pVertices, int64_t pCharacter) {
  std::vector<engine::UIVertex> quad;
  // Character 2 owns vertices 8 to 11, so the list must hold at least 12.
  if (pCharacter < 0 || 4 * pCharacter + 3 >= pVertices.currentVertCount()) return quad;
  quad.resize(4);
  for (int k = 0; k < 4; ++k) pVertices.PopulateUIVertex(quad[static_cast<size_t>(k)], static_cast<int>(4 * pCharacter + k));
  return quad;
}

void RemoveAll(std::string& pText, const std::string& pToken) {
  if (pToken.empty()) return;
  // The search resumes where the token was erased, so adjacent tokens such as "<u><u>" both go.
  for (size_t at = pText.find(pToken); at != std::string::npos; at = pText.find(pToken, at)) pText.erase(at, pToken.size());
}

engine::UIVertex At(float pX, float pY) {
  engine::UIVertex vertex;
  vertex.position = engine::Vector3(pX, pY, 0);
  return vertex;
}
}  // namespace

std::vector<engine::UIVertex> StrikeThroughTextExtendedProcessor::Process(const TokenSegment& pSegment) const {
  const auto& s = pSegment.startQuad;
  const auto& e = pSegment.endQuad;
  const float t = settings->LineThickness;
  // A first character with its bottom at 0 and its top at 20 gives y = 10; a thickness of 4 then
  // fills 10 down to 6.
  const float y = s[3].position.y + (s[0].position.y - s[3].position.y) * 0.5f;
  return {At(s[3].position.x, y), At(e[2].position.x, y), At(e[2].position.x, y - t), At(s[3].position.x, y - t)};
}

std::vector<engine::UIVertex> UnderlineTextExtendedProcessor::Process(const TokenSegment& pSegment) const {
  const auto& s = pSegment.startQuad;
  const auto& e = pSegment.endQuad;
  const float t = settings->LineThickness;
  // The higher of the two bottom edges counts: with bottoms at -20 and -18, Offset 0 and thickness
  // 4, the line runs from -26 to -30.
  const float y = std::max(s[3].position.y, e[2].position.y) + settings->Offset - 8;
  return {At(s[3].position.x, y), At(e[2].position.x, y), At(e[2].position.x, y - t), At(s[3].position.x, y - t)};
}

// Copies the settings alone. Processors point into the settings of the object that built them, so
// a copy must build its own, and it starts with no text content and no listener.
UITextExtended::UITextExtended(const UITextExtended& pOther)
    : engine::Cloneable<UITextExtended, engine::BaseMeshEffect>(pOther), UnderlineSettings(pOther.UnderlineSettings), StrikeThroughSettings(pOther.StrikeThroughSettings) {}

void UITextExtended::BuildProcessors() {
  // Built once per object. The processors keep pointers to the settings, so later changes to
  // thickness or offset show at the next mesh rebuild.
  if (!Processors.empty()) return;
  Processors.push_back(std::make_unique<UnderlineTextExtendedProcessor>(&UnderlineSettings));
  Processors.push_back(std::make_unique<StrikeThroughTextExtendedProcessor>(&StrikeThroughSettings));
}

std::vector<bool> UITextExtended::RemovedPairs(std::string& pText) const {
  std::vector<bool> removed(Processors.size(), false);
  for (size_t p = Processors.size(); p-- > 0;) {
    const std::string start = Processors[p]->startToken();
    const std::string end = Processors[p]->endToken();
    // Presence is tested, not order. For "<u>a</u> <s>b" the underline pair goes and the lone
    // "<s>" stays, which leaves "a <s>b" and the flags true, false.
    if (pText.find(start) == std::string::npos || pText.find(end) == std::string::npos) continue;
    RemoveAll(pText, start);
    RemoveAll(pText, end);
    removed[p] = true;
  }
  return removed;
}

void UITextExtended::OnEnable() {
  if (cachedTextComponent.Get() == nullptr) cachedTextComponent = GetComponent<engine::Text>();
  if (cachedRectTransform.Get() == nullptr) cachedRectTransform = dynamic_cast<engine::RectTransform*>(transform());
  if (engine::Text* label = cachedTextComponent.Get(); label != nullptr && !listening) {
    // The callback holds a Ref and tests it instead of capturing this, so it does nothing once the
    // Ref no longer resolves.
    const engine::Ref<UITextExtended> self(this);
    labelListener = label->RegisterDirtyVerticesCallback([self] {
      if (UITextExtended* effect = self.Get()) effect->OnLabelChanged();
    });
    listening = true;
    // Marked dirty after registering, so that text already on the label reaches the new listener.
    label->SetVerticesDirty();
  }
  engine::BaseMeshEffect::OnEnable();
}

void UITextExtended::OnDisable() {
  if (engine::Text* label = cachedTextComponent.Get(); label != nullptr && listening) {
    label->UnregisterDirtyVerticesCallback(labelListener);
  }
  // Reset even when the label is gone; otherwise the next OnEnable would skip registration.
  listening = false;
  engine::BaseMeshEffect::OnDisable();
}

void UITextExtended::OnLabelChanged() {
  BuildProcessors();
  // SetText below can dirty the label and re-enter this method; the flag ends that inner call.
  if (processingLabel) return;
  engine::Text* label = cachedTextComponent.Get();
  if (label == nullptr) return;
  const std::string& text = label->text();
  if (text.empty()) {
    textContent.reset();
    return;
  }
  // The label is showing our own stripped form. Going on would store it as the original and lose
  // the tokens that mark the spans.
  if (textContent && text == textContent->formattedText) return;
  auto content = std::make_unique<TextContent>();
  content->originalText = text;
  std::string shown = text;
  RemovedPairs(shown);
  content->formattedText = shown;
  textContent = std::move(content);
  processingLabel = true;
  label->SetText(shown);
  processingLabel = false;
}

void UITextExtended::ParseForTokenSegments(const std::string& pText, std::vector<TokenSegment>& pList,
                                           const std::string& pStart, const std::string& pEnd,
                                           const std::vector<std::string>& pAllTokens,
                                           const engine::VertexHelper& pVertices) {
  // The shortest text worth parsing holds both tokens and one byte between them: 3 + 4 + 1 = 8 for
  // "<u>" and "</u>".
  if (pText.size() < pStart.size() + pEnd.size() + 1) return;
  auto add = [&](int64_t pFirst, int64_t pLast) {
    TokenSegment segment{GetCharacterQuad(pVertices, pFirst), GetCharacterQuad(pVertices, pLast)};
    if (!segment.startQuad.empty() && !segment.endQuad.empty()) pList.push_back(std::move(segment));
  };
  // Positions count UTF-16 units, as the label's characters do; the tokens are ASCII.
  int64_t open = -1;
  // unit counts positions in the original text and removed the token units before them, so unit -
  // removed is the index in the shown text. In "a<u>bc</u>" the span opens at 1 - 0 = 1 and closes
  // at 6 - 3 - 1 = 2, the places of b and c in "abc".
  int64_t removed = 0;
  int64_t unit = 0;
  size_t i = 0;
  while (i < pText.size()) {
    if (DetectToken(pText, i, pStart)) {
      // A second start token before an end token moves the start, so "<u>a<u>b</u>" decorates b
      // alone.
      open = unit - removed;
      removed += static_cast<int64_t>(pStart.size());
      i += pStart.size();
      unit += static_cast<int64_t>(pStart.size());
      continue;
    }
    // An end token with no open span is removed from the shown text as well: it counts.
    if (DetectToken(pText, i, pEnd)) {
      if (open >= 0) add(open, unit - removed - 1);
      removed += static_cast<int64_t>(pEnd.size());
      open = -1;
      i += pEnd.size();
      unit += static_cast<int64_t>(pEnd.size());
      continue;
    }
    // A token of another kind is removed from the shown text too: its characters count.
    bool other = false;
    for (const std::string& token : pAllTokens) {
      if (token == pStart || token == pEnd || !DetectToken(pText, i, token)) continue;
      removed += static_cast<int64_t>(token.size());
      i += token.size();
      unit += static_cast<int64_t>(token.size());
      other = true;
      break;
    }
    if (other) continue;
    if (open >= 0 && pText[i] == '\n') {
      // "<u>a\nb</u>" yields two segments: characters 0 to 1, the line feed included, then 2 to 2
      // for b.
      add(open, unit - removed);
      if (i + 2 < pText.size()) open = unit - removed + 1;
    }
    // One code point: its UTF-8 bytes, and two UTF-16 units beyond the basic plane.
    const auto lead = static_cast<unsigned char>(pText[i]);
    size_t bytes = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
      bytes = 4;
    } else if (lead >= 0xE0) {
      bytes = 3;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      bytes = 2;
    }
    bool whole = i + bytes <= pText.size();
    for (size_t k = 1; whole && k < bytes; ++k) whole = (static_cast<unsigned char>(pText[i + k]) & 0xC0) == 0x80;
    // A cut or malformed sequence is taken as one byte and one unit, so the loop still advances.
    if (!whole) bytes = 1;
    i += bytes;
    unit += bytes == 4 ? 2 : 1;
  }
}

void UITextExtended::ModifyMesh(engine::VertexHelper& pHelper) {
  if (Processors.empty() || !textContent || textContent->originalText.empty() || pHelper.currentVertCount() < 4) return;
  engine::Text* label = cachedTextComponent.Get();
  if (label == nullptr) return;
  cachedVertexHelper = &pHelper;
  engine::VertexHelper underscore;
  engine::Text::AppendQuads(label->GetLayoutOf("_"), static_cast<float>(label->fontSize()), engine::Color32::From(label->color()),
                            underscore);
  // The colours and texture coordinates below read four vertices of the underscore, so without its
  // quad no lines can be drawn.
  if (underscore.currentVertCount() < 4) {
    cachedVertexHelper = nullptr;
    return;
  }
  const auto& line = underscore.vertices();
  // Averages the midpoints of the top and bottom edges, so all four corners share one texture
  // point and the line is filled evenly.
  const engine::Vector4 uvLine = ((line[0].uv0 + line[1].uv0) * 0.5f + (line[2].uv0 + line[3].uv0) * 0.5f) * 0.5f;
  // Only the pairs removed from the shown text decorate it: a pair left visible draws nothing.
  std::string shown = textContent->originalText;
  // Repeats the removal done in OnLabelChanged on the same original text, so the flags agree with
  // what the label shows.
  const std::vector<bool> removedPairs = RemovedPairs(shown);
  std::vector<std::string> removedTokens;
  for (size_t p = 0; p < Processors.size(); ++p) {
    if (!removedPairs[p]) continue;
    removedTokens.push_back(Processors[p]->startToken());
    removedTokens.push_back(Processors[p]->endToken());
  }
  // Parsing reads this copy because line quads are appended to pHelper in the loop; read from
  // there, they could pass for characters when the next processor runs.
  const engine::VertexHelper glyphs = pHelper;
  for (size_t p = Processors.size(); p-- > 0;) {
    if (!removedPairs[p]) continue;
    const TextExtendedProcessor& processor = *Processors[p];
    cachedTokenSegments.clear();
    ParseForTokenSegments(textContent->originalText, cachedTokenSegments, processor.startToken(), processor.endToken(),
                          removedTokens, glyphs);
    for (auto segment = cachedTokenSegments.rbegin(); segment != cachedTokenSegments.rend(); ++segment) {
      const std::vector<engine::UIVertex> quad = processor.Process(*segment);
      for (int k = 0; k < 4; ++k) {
        engine::UIVertex vertex = quad[static_cast<size_t>(k)];
        // Process fills positions only, so each corner takes its colour from the same corner of
        // the underscore.
        vertex.color = line[static_cast<size_t>(k)].color;
        vertex.uv0 = uvLine;
        pHelper.AddVert(vertex);
      }
    }
  }
  cachedVertexHelper = nullptr;
}

void UIGradientText::ModifyMesh(engine::VertexHelper& pHelper) {
  const engine::Color32 from = engine::Color32::From(fromColor);
  const engine::Color32 to = engine::Color32::From(toColor);
  const engine::Color32 top = direction == Direction::Down ? from : to;
  const engine::Color32 bottom = direction == Direction::Down ? to : from;
  // Steps by whole quads and leaves an incomplete tail alone: with 10 vertices it recolours 0 to
  // 7.
  for (int v = 0; v + 3 < pHelper.currentVertCount(); v += 4) {
    for (int k = 0; k < 4; ++k) {
      engine::UIVertex vertex;
      pHelper.PopulateUIVertex(vertex, v + k);
      // Corners 0 and 1 form the top edge, 2 and 3 the bottom. The vertex is read first so that
      // its other data survives the write.
      vertex.color = k < 2 ? top : bottom;
      pHelper.SetUIVertex(vertex, v + k);
    }
  }
}

}  // namespace vyk::quillon
