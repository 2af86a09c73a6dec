#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen's tree. It has no children but those that it is given.
class Scene : public Node {
public:
    Scene();
    ~Scene() override;
    // A scene with `content`, if any, as its only child.
    static Ref<Scene> create(Node* content = nullptr);

    // The first child, or null.
    Node* content() const;
    // The second phase of making a screen: calls `setScene` on the first child.
    void build();
    // What kind of screen it is: that of its first child.
    std::string_view kind() const;
};

}  // namespace engine
