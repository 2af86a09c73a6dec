#include "engine/render/Canvas.h"

namespace engine {
namespace {

Rgba premultiplied(Rgba color) {
    const auto scale = [&](int channel) { return static_cast<std::uint8_t>(channel * color.a / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

// The area of the parallelogram that the two offsets span.
float spannedArea(Point a, Point b) {
    return std::abs(a.x * b.y - a.y * b.x);
}

}  // namespace

void Canvas::begin(Renderer& renderer, Size window) {
    m_renderer = &renderer;
    m_views.assign(1, Rect({}, window));
    m_figures = {};
    m_texture = nullptr;
    m_storage = {};
    renderer.beginFrame();
}

Canvas::Figures Canvas::end() {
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

    select(frame.texture(), Blend::Normal);
    for (const Corner& corner : corners) {
        m_indices.push_back(static_cast<int>(m_vertices.size()));
        m_vertices.push_back(
            vertex(corner.inWindow, premultiplied(corner.tint), frame.textureCoordinates(corner.inFrame)));
    }
    m_figures.overdraw += spannedArea(b - a, c - a) / 2;
}

void Canvas::addQuad(Texture* texture, Blend blend, const Rect& place, const Transform& toWindow, Point lowUv,
                     Point highUv, Rgba tint) {
    const Rect bounds = toWindow.apply(place);
    const Rect inView = bounds.clippedTo(m_views.back());
    // Written so that a place that is not a number is dropped too.
    if (tint.a == 0 || !(inView.width > 0 && inView.height > 0 && bounds.intersects(m_views.back()))) return;

    select(texture, blend);
    const Point corner = toWindow.apply(place.origin());
    const Point across = toWindow.xAxis * place.width;
    const Point up = toWindow.yAxis * place.height;
    const Rgba color = premultiplied(tint);
    const auto first = static_cast<int>(m_vertices.size());
    m_vertices.push_back(vertex(corner, color, lowUv));
    m_vertices.push_back(vertex(corner + across, color, {highUv.x, lowUv.y}));
    m_vertices.push_back(vertex(corner + across + up, color, highUv));
    m_vertices.push_back(vertex(corner + up, color, {lowUv.x, highUv.y}));
    for (const int index : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + index);
    m_figures.overdraw += spannedArea(across, up) * (inView.width / bounds.width) * (inView.height / bounds.height);
}

Vertex Canvas::vertex(Point inWindow, Rgba premultiplied, Point uv) const {
    const Rect& part = m_storage.part;
    return {{inWindow.x, m_views.front().height - inWindow.y},
            premultiplied,
            {part.x + uv.x * part.width, part.y + uv.y * part.height}};
}

void Canvas::pushClip(const Rect& inWindow) {
    flush();
    m_views.push_back(inWindow.clippedTo(m_views.back()));
}

void Canvas::popClip() {
    flush();
    m_views.pop_back();
}

void Canvas::select(Texture* texture, Blend blend) {
    if (texture == m_texture && blend == m_blend) return;
    const Storage storage = texture ? m_renderer->storageOf(*texture) : Storage{};
    if (storage.surface != m_storage.surface || blend != m_blend) flush();
    m_texture = texture;
    m_storage = storage;
    m_blend = blend;
}

void Canvas::flush() {
    if (m_indices.empty()) return;
    const auto clip = m_views.size() > 1 ? std::optional(m_views.back()) : std::nullopt;
    m_renderer->draw({m_texture, m_blend, clip, m_vertices, m_indices});
    ++m_figures.drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace engine
