#include "engine/scene/Scene.h"

#include <typeinfo>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setPositionIgnoresAnchor(true);
    Node::setAnchor(kAnchorCentre);
    Node::setContentSize(windowSize());
}

// An action may hold the node that runs it. Stopping them all lets the tree go, even if the scene was never shown.
Scene::~Scene() {
    Node::cleanUp();
}

Ref<Scene> Scene::create(Node* content) {
    auto scene = make<Scene>();
    scene->addChild(content);
    return scene;
}

Node* Scene::content() const {
    return children().empty() ? nullptr : children().front().get();
}

std::string_view Scene::kind() const {
    const Node* first = content();
    return first ? typeid(*first).name() : "";
}

// What it loads is noted, so that the next screen of its kind can have those pictures decoded before it is built.
void Scene::build() {
    Node* first = content();
    if (!first) return;
    textures().beginNoting(kind());
    first->setScene();
    textures().endNoting();
}

}  // namespace engine
