#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shares of the window's area. Smaller opaque pictures hide too little to be worth a look.
constexpr float kSmallestCover = 0.01f;
// An upright quad is cut around what hides a part of it this large.
constexpr float kWorthCutting = 0.005f;

constexpr std::array<int, 6> kQuadCorners{0, 1, 2, 0, 2, 3};
constexpr std::array<int, 3> kTriangleCorners{0, 1, 2};

Rgba premultiplied(Rgba color) {
    const auto scale = [&](int channel) { return static_cast<std::uint8_t>(channel * color.a / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

// The area of the parallelogram that the two offsets span.
float spannedArea(Point a, Point b) {
    return std::abs(a.x * b.y - a.y * b.x);
}

float areaOf(const Rect& rect) {
    return rect.width > 0 && rect.height > 0 ? rect.width * rect.height : 0;
}

// The whole pixels inside the rectangle.
Rect pixelsInside(const Rect& rect) {
    const float left = std::ceil(rect.x), bottom = std::ceil(rect.y);
    return {left, bottom, std::floor(rect.right()) - left, std::floor(rect.top()) - bottom};
}

// The whole pixels that the rectangle touches.
Rect pixelsTouched(const Rect& rect) {
    const float left = std::floor(rect.x), bottom = std::floor(rect.y);
    return {left, bottom, std::ceil(rect.right()) - left, std::ceil(rect.top()) - bottom};
}

bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.right() <= outer.right() && inner.y >= outer.y && inner.top() <= outer.top();
}

// The part of `whole` outside `hole`, which lies within it, as up to four rectangles: below, above, left and right.
std::array<Rect, 4> around(const Rect& whole, const Rect& hole) {
    return {Rect(whole.x, whole.y, whole.width, hole.y - whole.y),
            Rect(whole.x, hole.top(), whole.width, whole.top() - hole.top()),
            Rect(whole.x, hole.y, hole.x - whole.x, hole.height),
            Rect(hole.right(), hole.y, whole.right() - hole.right(), hole.height)};
}

// The share of [low, high] that maps into [from, to], for a coordinate that runs from `low` to `high` over it.
std::pair<float, float> shareWithin(float low, float high, float from, float to) {
    if (low == high) return {0, 0};
    float start = (from - low) / (high - low), end = (to - low) / (high - low);
    if (start > end) std::swap(start, end);
    return {std::clamp(start, 0.0f, 1.0f), std::clamp(end, 0.0f, 1.0f)};
}

}  // namespace

void Canvas::begin(Renderer& renderer, Size window) {
    m_renderer = &renderer;
    m_pixelsPerUnit = renderer.pixelsPerUnit();
    m_views.assign(1, Rect({}, window));
    m_figures = {};
    m_texture = nullptr;
    m_storage = {};
    m_vertices.clear();
    m_pieces.clear();
    renderer.beginFrame();
}

Canvas::Figures Canvas::end() {
    leaveOutWhatIsHidden();
    m_batched = nullptr;
    for (const Piece& piece : m_pieces) send(piece);
    flush();
    m_figures.overdraw /= m_views.front().width * m_views.front().height;
    return m_figures;
}

void Canvas::drawFrame(const SpriteFrame& frame, const Transform& toWindow, Rgba tint, Blend blend) {
    if (frame.isBlank()) return;
    const Rect& painted = frame.painted();
    addQuad(frame.texture(), blend, painted, toWindow, frame.textureCoordinates(painted.origin()),
            frame.textureCoordinates({painted.right(), painted.top()}), tint);
}

void Canvas::drawPart(const SpriteFrame& frame, const Rect& part, const Rect& place, const Transform& toWindow,
                      Rgba tint, Blend blend) {
    const Rect painted = frame.painted().clippedTo(part);
    if (painted.width <= 0 || painted.height <= 0) return;
    const Point stretch{place.width / part.width, place.height / part.height};
    const Rect shown{place.x + (painted.x - part.x) * stretch.x, place.y + (painted.y - part.y) * stretch.y,
                     painted.width * stretch.x, painted.height * stretch.y};
    addQuad(frame.texture(), blend, shown, toWindow, frame.textureCoordinates(painted.origin()),
            frame.textureCoordinates({painted.right(), painted.top()}), tint);
}

void Canvas::fill(const Rect& place, const Transform& toWindow, Rgba color) {
    addQuad(nullptr, Blend::Normal, place, toWindow, {}, {}, color);
}

void Canvas::drawTriangle(const SpriteFrame& frame, const std::array<Corner, 3>& corners) {
    const auto [a, b, c] = std::array{corners[0].inWindow, corners[1].inWindow, corners[2].inWindow};
    const Rect bounds = Rect(a, {}).united(Rect(b, {})).united(Rect(c, {}));
    if (frame.isBlank() || !bounds.intersects(m_views.back())) return;

    addPiece(frame.texture(), Blend::Normal, 3, bounds.clippedTo(m_views.back()), spannedArea(b - a, c - a) / 2);
    for (const Corner& corner : corners) {
        m_vertices.push_back(
            vertex(corner.inWindow, premultiplied(corner.tint), frame.textureCoordinates(corner.inFrame)));
    }
}

void Canvas::addQuad(Texture* texture, Blend blend, const Rect& place, const Transform& toWindow, Point lowUv,
                     Point highUv, Rgba tint) {
    const Rect bounds = toWindow.apply(place);
    const Rect inView = bounds.clippedTo(m_views.back());
    // Written so that a place that is not a number is dropped too.
    if (tint.a == 0 || !(inView.width > 0 && inView.height > 0 && bounds.intersects(m_views.back()))) return;

    const Point corner = toWindow.apply(place.origin());
    const Point across = toWindow.xAxis * place.width;
    const Point up = toWindow.yAxis * place.height;
    const float area = spannedArea(across, up) * (inView.width / bounds.width) * (inView.height / bounds.height);
    addPiece(texture, blend, 4, inView, area);
    Piece& piece = m_pieces.back();
    const bool upright = toWindow.xAxis.y == 0 && toWindow.yAxis.x == 0;
    piece.isUpright = upright;
    piece.shape = bounds;
    if (texture && upright && blend == Blend::Normal && tint.a == 255) {
        piece.hides = hiddenBy(*texture, place, toWindow, lowUv, highUv);
    }

    const Rgba color = premultiplied(tint);
    m_vertices.push_back(vertex(corner, color, lowUv));
    m_vertices.push_back(vertex(corner + across, color, {highUv.x, lowUv.y}));
    m_vertices.push_back(vertex(corner + across + up, color, highUv));
    m_vertices.push_back(vertex(corner + up, color, {lowUv.x, highUv.y}));
}

void Canvas::addPiece(Texture* texture, Blend blend, int corners, const Rect& box, float area) {
    if (texture != m_texture) {
        m_storage = texture ? m_renderer->storageOf(*texture) : Storage{};
        m_texture = texture;
    }
    m_pieces.push_back({.texture = texture,
                        .surface = m_storage.surface,
                        .blend = blend,
                        .clip = m_views.size() > 1 ? std::optional(m_views.back()) : std::nullopt,
                        .firstVertex = static_cast<int>(m_vertices.size()),
                        .corners = corners,
                        .box = box,
                        .area = area});
}

// What an upright quad of an opaque picture paints over completely: the whole pixels of its opaque part, in view.
Rect Canvas::hiddenBy(Texture& texture, const Rect& place, const Transform& toWindow, Point lowUv, Point highUv) const {
    const Rect& opaque = texture.opaquePart();
    if (areaOf(opaque) <= 0) return {};
    const auto [left, right] = shareWithin(lowUv.x, highUv.x, opaque.x, opaque.right());
    const auto [bottom, top] = shareWithin(lowUv.y, highUv.y, opaque.y, opaque.top());
    const Rect part{place.x + left * place.width, place.y + bottom * place.height, (right - left) * place.width,
                    (top - bottom) * place.height};
    const Rect hidden = pixelsInside(toWindow.apply(part)).clippedTo(pixelsInside(m_views.back()));
    const Size window = m_views.front().size();
    return areaOf(hidden) >= kSmallestCover * window.width * window.height ? hidden : Rect();
}

// From the last piece back to the first: a piece that later ones hide is left out, and an upright quad that a later one
// hides in large part is cut around that part.
void Canvas::leaveOutWhatIsHidden() {
    const Size window = m_views.front().size();
    const float windowArea = window.width * window.height;
    m_covers.clear();
    for (auto piece = m_pieces.rbegin(); piece != m_pieces.rend(); ++piece) {
        const Rect touched = pixelsTouched(piece->box);
        piece->isHidden = std::ranges::any_of(m_covers, [&](const Rect& cover) { return holds(cover, touched); });
        if (!piece->isHidden && piece->isUpright) {
            // The cover that hides most of what the quad shows, within its clip.
            Rect largest;
            float gain = 0;
            for (const Rect& cover : m_covers) {
                const Rect common = cover.clippedTo(piece->shape);
                if (const float hides = areaOf(common.clippedTo(piece->box)); hides > gain) {
                    largest = common;
                    gain = hides;
                }
            }
            if (gain >= kWorthCutting * windowArea) piece->hidden = largest;
        }
        if (areaOf(piece->hides) > 0) m_covers.push_back(piece->hides);
    }
}

void Canvas::send(const Piece& piece) {
    if (piece.isHidden) return;
    if (areaOf(piece.hidden) <= 0) {
        batch(piece, static_cast<std::size_t>(piece.firstVertex));
        m_figures.overdraw += piece.area;
        return;
    }
    for (const Rect& part : around(piece.shape, piece.hidden)) {
        if (areaOf(part) > 0) sendPart(piece, part);
    }
}

// A part of an upright quad, with its own corners and the texture's places that lie there. The parts and what hides
// the rest meet at their corners wherever a window that scales puts them, so no seam opens. A clip of each part would
// be rounded to the window's pixels, and could.
void Canvas::sendPart(const Piece& piece, const Rect& part) {
    const auto corner = [&](int index) { return m_vertices[static_cast<std::size_t>(piece.firstVertex + index)]; };
    const Vertex low = corner(0), high = corner(2);
    const float height = m_views.front().height;
    const auto along = [](float at, float from, float to, float fromUv, float toUv) {
        return fromUv + (at - from) / (to - from) * (toUv - fromUv);
    };
    const std::size_t first = m_vertices.size();
    for (const Point inWindow :
         {part.origin(), Point(part.right(), part.y), Point(part.right(), part.top()), Point(part.x, part.top())}) {
        const Point position{inWindow.x, height - inWindow.y};
        const Point uv{
            along(position.x, low.position.x, high.position.x, low.textureCoordinates.x, high.textureCoordinates.x),
            along(position.y, low.position.y, high.position.y, low.textureCoordinates.y, high.textureCoordinates.y)};
        m_vertices.push_back({position, low.color, uv});
    }
    batch(piece, first);
    m_figures.overdraw += areaOf(part.clippedTo(piece.box));
}

void Canvas::batch(const Piece& piece, std::size_t firstVertex) {
    if (m_batched &&
        (piece.surface != m_batched->surface || piece.blend != m_batched->blend || piece.clip != m_batched->clip)) {
        flush();
    }
    if (!m_batched) m_batched = &piece;
    const auto first = static_cast<int>(m_batchVertices.size());
    m_batchVertices.insert(m_batchVertices.end(), m_vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                           m_vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex) + piece.corners);
    if (piece.corners == 4) {
        for (const int corner : kQuadCorners) m_batchIndices.push_back(first + corner);
    } else {
        for (const int corner : kTriangleCorners) m_batchIndices.push_back(first + corner);
    }
}

Vertex Canvas::vertex(Point inWindow, Rgba premultiplied, Point uv) const {
    const Rect& part = m_storage.part;
    return {{inWindow.x, m_views.front().height - inWindow.y},
            premultiplied,
            {part.x + uv.x * part.width, part.y + uv.y * part.height}};
}

void Canvas::pushClip(const Rect& inWindow) {
    m_views.push_back(inWindow.clippedTo(m_views.back()));
}

void Canvas::popClip() {
    m_views.pop_back();
}

void Canvas::flush() {
    if (!m_batched) return;
    if (!m_batchIndices.empty()) {
        m_renderer->draw({m_batched->texture, m_batched->blend, m_batched->clip, m_batchVertices, m_batchIndices});
        ++m_figures.drawCalls;
    }
    m_batched = nullptr;
    m_batchVertices.clear();
    m_batchIndices.clear();
}

}  // namespace engine
