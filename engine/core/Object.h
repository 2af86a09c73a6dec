#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// The base of everything that is shared by counting references. Objects belong to the engine's thread.
//
// An object whose last Ref goes is destroyed at the end of the frame, not at once. So a plain pointer stays good for
// the frame in which it was obtained, and a callback may drop the very object that is calling it. Only Refs dropped by
// a destructor free their objects on the spot, so members go in the usual order.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int referenceCount() const { return m_references; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;
    friend void destroyReleasedObjects();

    void hold() const { ++m_references; }
    void drop() const;
    const std::shared_ptr<bool>& aliveFlag() const;

    mutable int m_references = 0;
    mutable bool m_awaitingEnd = false;
    mutable std::shared_ptr<bool> m_alive;
};

// Destroys the objects that have lost their last Ref. The director calls it at the end of every tick.
void destroyReleasedObjects();

// A counted reference. It converts to and from a plain pointer, which borrows without owning.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_counted(object) {
        if (m_counted) m_counted->hold();
    }
    Ref(const Ref& other) : m_object(other.m_object), m_counted(other.m_counted) {
        if (m_counted) m_counted->hold();
    }
    Ref(Ref&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_counted(std::exchange(other.m_counted, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (m_counted) m_counted->drop();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
    // The same object, kept as its base so that a Ref member needs only a forward declaration of T.
    const Object* m_counted = nullptr;
};

// A handle that does not keep its object alive: for callbacks that may come after the object has gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : m_object(object), m_alive(object ? object->Object::aliveFlag() : nullptr) {}
    Weak(const Ref<T>& object) : Weak(object.get()) {}

    // The object, or null once nothing holds it any more.
    Ref<T> lock() const { return m_alive && *m_alive && m_object->referenceCount() > 0 ? m_object : nullptr; }

private:
    T* m_object = nullptr;
    std::shared_ptr<bool> m_alive;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

// The body of a static `create`: constructs a T and hands the arguments to its `init`. Null when that fails.
template <class T, class... Args>
Ref<T> makeInitialised(Args&&... args) {
    Ref<T> object = new T;
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace engine
