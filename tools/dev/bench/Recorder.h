#pragma once

#include <vector>

#include "engine/render/Renderer.h"

// A renderer that keeps the calls of the last frame, so that they can be looked at or sent again.
class Recorder : public engine::Renderer {
public:
    // Textures go to `device` at once.
    explicit Recorder(engine::Renderer& device) : m_device(device) {}

    std::unique_ptr<engine::DeviceTexture> upload(const engine::Image& image) override;
    engine::Storage storageOf(engine::Texture& texture) override { return m_device.storageOf(texture); }
    void beginFrame() override;
    void draw(const engine::DrawCall& call) override;

    // Hands the last frame to the device. It must come before the next tick, which may release textures.
    void replay() const;

private:
    struct Call {
        engine::DrawCall call;
        std::size_t firstVertex;
        std::size_t firstIndex;
    };

    engine::Renderer& m_device;
    std::vector<Call> m_calls;
    std::vector<engine::Vertex> m_vertices;
    std::vector<int> m_indices;
};
