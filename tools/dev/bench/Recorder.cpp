/*
 * Copies each draw call of a frame with its vertices and indices, and can send the whole frame on
 * to the real device afterwards.
 */
#include "tools/dev/bench/Recorder.h"

using namespace engine;

std::unique_ptr<DeviceTexture> Recorder::upload(const Image& image) {
    return m_device.upload(image);
}

void Recorder::beginFrame() {
    m_calls.clear();
    m_vertices.clear();
    m_indices.clear();
}

void Recorder::draw(const DrawCall& call) {
    // Offsets are kept, not pointers, since the vectors may move as they grow. After a call with 4
    // vertices and 6 indices, the next starts at 4 and 6.
    m_calls.push_back({call, m_vertices.size(), m_indices.size()});
    m_vertices.insert(m_vertices.end(), call.vertices.begin(), call.vertices.end());
    m_indices.insert(m_indices.end(), call.indices.begin(), call.indices.end());
}

void Recorder::replay() const {
    m_device.beginFrame();
    for (auto [call, firstVertex, firstIndex] : m_calls) {
        // The stored span still knows its length, but its data must come from the copy.
        call.vertices = std::span(m_vertices).subspan(firstVertex, call.vertices.size());
        call.indices = std::span(m_indices).subspan(firstIndex, call.indices.size());
        m_device.draw(call);
    }
}
