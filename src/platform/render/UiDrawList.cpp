/*
 * Collects the UI's quads into batches and works out which parts of them opaque quads hide.
 * AddQuad appends six vertices to a batch from Batch. For drawing, Covers finds the opaque plain
 * rectangles, and VisibleVertices copies the vertices while cutting those covers out of earlier
 * plain quads. Both number vertices by their place in the uncut list, so the covers must come from
 * the same, unchanged list.
 */
#include "platform/render/UiDrawList.h"

#include <optional>

namespace parkade {

// Looks no further back than the last batch, as joining an earlier one would break the
// back-to-front order. A new batch may move the others, so use the returned reference before the
// next call.
UiBatch& UiDrawList::Batch(const std::shared_ptr<Texture>& texture, glm::ivec4 clip) {
  if (!batches.empty()) {
    UiBatch& last = batches.back();
    if (last.texture == texture && last.clip == clip && !last.rounded) return last;
  }
  batches.push_back(UiBatch{texture, clip, {}});
  return batches.back();
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max,
                         glm::vec4 uv, glm::vec4 color, glm::ivec4 clip) {
  auto& v = Batch(texture, clip).vertices;
  const UiVertex tl{{min.x, min.y}, {uv.x, uv.y}, color};
  const UiVertex tr{{max.x, min.y}, {uv.z, uv.y}, color};
  const UiVertex br{{max.x, max.y}, {uv.z, uv.w}, color};
  const UiVertex bl{{min.x, max.y}, {uv.x, uv.w}, color};
  // FlatRect recognises quads by this exact corner order; change both together.
  v.insert(v.end(), {tl, tr, br, tl, br, bl});
}

namespace {

// The window rectangle of the quad at v[i..i+6) when it is one as AddQuad and the widgets lay
// it (top-left, top-right, bottom-right, then top-left, bottom-right, bottom-left) and its
// corners share one colour; else nothing.
std::optional<glm::vec4> FlatRect(const std::vector<UiVertex>& v, std::size_t i) {
  const glm::vec2 tl = v[i].position, tr = v[i + 1].position, br = v[i + 2].position, bl = v[i + 5].position;
  if (v[i + 3].position != tl || v[i + 4].position != br || tl.y != tr.y || tr.x != br.x || bl.x != tl.x || bl.y != br.y)
    return std::nullopt;
  for (std::size_t k = i + 1; k < i + 6; ++k)
    if (v[k].color != v[i].color) return std::nullopt;
  // Accepts quads laid out mirrored, with min and max swapped, but the test below refuses those
  // without area.
  const glm::vec2 lo = glm::min(tl, br), hi = glm::max(tl, br);
  if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
  return glm::vec4(lo, hi);
}

bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

void AppendRect(std::vector<UiVertex>& out, glm::vec2 lo, glm::vec2 hi, const UiVertex& like) {
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  auto at = [&](float x, float y) { return UiVertex{{x, y}, like.uv, like.color}; };
  const UiVertex tl = at(lo.x, lo.y), tr = at(hi.x, lo.y), br = at(hi.x, hi.y), bl = at(lo.x, hi.y);
  out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

}  // namespace

void UiDrawList::Covers(std::vector<UiCover>& out) const {
  out.clear();
  std::size_t first = 0;
  for (const UiBatch& b : batches) {
    if (!b.texture && !b.rounded && b.clip.z == 0 && b.vertices.size() % 6 == 0)
      for (std::size_t i = 0; i + 6 <= b.vertices.size(); i += 6)
        if (b.vertices[i].color.a >= 1.0f)
          if (const auto rect = FlatRect(b.vertices, i)) out.push_back({*rect, first + i});
    // Counts skipped batches too: after a batch of 12 vertices, the next one's first quad is at
    // 12.
    first += b.vertices.size();
  }
}

void UiDrawList::VisibleVertices(const std::vector<UiCover>& covers, std::vector<UiVertex>& out,
                                 std::vector<std::size_t>& counts) const {
  out.clear();
  counts.clear();
  std::size_t first = 0;
  for (const UiBatch& b : batches) {
    const std::size_t start = out.size();
    const std::vector<UiVertex>& v = b.vertices;
    const bool plain = !b.texture && !b.rounded && b.clip.z == 0 && v.size() % 6 == 0 && !covers.empty();
    std::size_t i = 0;
    for (; plain && i + 6 <= v.size(); i += 6) {
      const auto rect = FlatRect(v, i);
      // The largest cover drawn later that lies wholly inside this quad.
      const UiCover* cut = nullptr;
      // A cover must start later than this quad, which also keeps an opaque quad from cutting
      // itself. One cover is cut per quad; the rest of the overlap is simply painted over.
      for (const UiCover& c : covers)
        if (rect && c.first > first + i && Inside(c.rect, *rect) &&
            (!cut || (c.rect.z - c.rect.x) * (c.rect.w - c.rect.y) > (cut->rect.z - cut->rect.x) * (cut->rect.w - cut->rect.y)))
          cut = &c;
      if (!cut) {
        out.insert(out.end(), v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i + 6));
        continue;
      }
      // The bands share the cover's own edges, so they and it tile the quad pixel for pixel.
      const glm::vec4 q = *rect, c = cut->rect;
      // Top, bottom, left, right. A quad from (0, 0) to (100, 100) with a cover from (20, 30) to
      // (60, 80) leaves bands of 100x30, 100x20, 20x50 and 40x50. AppendRect drops empty ones, so
      // a cover of equal size leaves nothing.
      AppendRect(out, {q.x, q.y}, {q.z, c.y}, v[i]);
      AppendRect(out, {q.x, c.w}, {q.z, q.w}, v[i]);
      AppendRect(out, {q.x, c.y}, {c.x, c.w}, v[i]);
      AppendRect(out, {c.z, c.y}, {q.z, c.w}, v[i]);
    }
    // Copies a batch that isn't plain whole, as i is still 0; for a plain one nothing remains.
    out.insert(out.end(), v.begin() + static_cast<long>(i), v.end());
    // Pushed even when zero, so that counts lines up with the batches by index.
    counts.push_back(out.size() - start);
    first += v.size();
  }
}

UiDrawList& UiDrawList::Frame() {
  static UiDrawList frame;
  return frame;
}

}  // namespace parkade
