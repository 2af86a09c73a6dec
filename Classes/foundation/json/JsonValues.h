#pragma once

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"

// A JSON number inside the engine's dictionaries and arrays.
class JsonNumber : public engine::Object {
public:
    static engine::Ref<JsonNumber> create(double value) { return engine::make<JsonNumber>(value); }
    explicit JsonNumber(double value) : m_value(value) {}

    // Cut toward zero, and held within the range of an int.
    int getIntValue() const { return engine::saturatedInt(m_value); }
    double getDoubleValue() const { return m_value; }

private:
    double m_value;
};

// A JSON null inside the engine's dictionaries and arrays.
class JsonNull : public engine::Object {
public:
    static engine::Ref<JsonNull> create() { return engine::make<JsonNull>(); }
};
