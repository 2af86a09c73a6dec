#pragma once

#include <string>

#include "engine/scene/Director.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The tutorial's props are made for a window 420 points wide.
inline float TutorialScale() {
    return engine::windowSize().width / 420;
}

// A lion who drops in from above with a speech bubble.
class LionTutorialNode {
public:
    static constexpr int kZOrder = 900;

    // The lion's places are shares of `height`. It starts hidden.
    explicit LionTutorialNode(float height);
    ~LionTutorialNode();

    void AddTo(engine::Node* parent);
    bool isVisible() const { return m_root->isVisible(); }
    void Show();
    void Hide();

    // The first text also brings the lion in; a later one fades in after the one before has faded out.
    void SetText(const std::string& text);
    void SetTextDelay(const std::string& text, float seconds);
    // Adds a line to the text.
    void AddText(const std::string& line);
    void ClearText();

private:
    float m_height;
    engine::Ref<engine::Node> m_root;
    engine::Sprite* m_bubble;
    engine::Label* m_label = nullptr;
};
