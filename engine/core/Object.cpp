#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

std::vector<const Object*>& released() {
    static auto* objects = new std::vector<const Object*>;
    return *objects;
}

bool g_destroying = false;

}  // namespace

Object::~Object() {
    if (m_alive) *m_alive = false;
}

void Object::drop() const {
    if (--m_references > 0 || m_awaitingEnd) return;
    // The mark also keeps a Ref taken inside the destructor from deleting the object a second time.
    m_awaitingEnd = true;
    if (g_destroying) {
        delete this;
    } else {
        released().push_back(this);
    }
}

const std::shared_ptr<bool>& Object::aliveFlag() const {
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

void destroyReleasedObjects() {
    if (g_destroying) return;
    g_destroying = true;
    // Those that found a new owner leave the list first, so that an owner destroyed below frees them in its own order.
    std::erase_if(released(), [](const Object* object) {
        object->m_awaitingEnd = object->m_references == 0;
        return !object->m_awaitingEnd;
    });
    for (const Object* object : released()) {
        if (object->m_references == 0) {
            delete object;
        } else {
            object->m_awaitingEnd = false;
        }
    }
    released().clear();
    g_destroying = false;
}

}  // namespace engine
