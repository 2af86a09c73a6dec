#pragma once

#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows one picture, anchored at its centre. A missing picture is reported and shows as a placeholder, so
// no factory answers null.
class Sprite : public Node {
public:
    Sprite();
    // Without a picture, and of size zero.
    static Ref<Sprite> create();
    // From a picture file, or else from the cached frame of that name.
    static Ref<Sprite> create(std::string_view file);
    // From the cached frame of that name, or else from the picture file.
    static Ref<Sprite> fromFrame(std::string_view frameName);
    static Ref<Sprite> fromFrame(SpriteFrame* frame);
    static Ref<Sprite> fromTexture(Texture* texture);

    // A new picture resets the content size, and nothing else.
    virtual void setFrame(SpriteFrame* frame);
    void setFrame(std::string_view frameName);
    void setFile(std::string_view file);
    void setTexture(Texture* texture);
    SpriteFrame* frame() const { return m_frame; }
    Texture* texture() const { return m_frame ? m_frame->texture() : nullptr; }

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    Ref<SpriteFrame> m_frame;
};

// A level of the tree that gathers nodes of one texture. Drawing joins neighbours of one texture by itself, so this
// only keeps them next to one another.
class BatchNode : public Node {
public:
    // Loads the picture file, if one is named, and holds on to it.
    static Ref<BatchNode> create(std::string_view file = {});
    static Ref<BatchNode> create(Texture* texture);

private:
    Ref<Texture> m_texture;
};

}  // namespace engine
