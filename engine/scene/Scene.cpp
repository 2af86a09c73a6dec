#include "engine/scene/Scene.h"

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

void Scene::build() {
    if (Node* first = content()) first->setScene();
}

}  // namespace engine
