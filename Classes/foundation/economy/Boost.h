#pragma once

#include "Classes/foundation/BoostTypes.h"

#include <string>

class Boost;

class ICountChanged {
public:
    virtual void OnCountChanged(Boost* boost, int newCount) = 0;

protected:
    ~ICountChanged() = default;
};

// A handle on the stock of one kind of boost, which belongs to the device rather than to a player. The count starts at
// 0, and meets the store only in `Load` and `Save`.
class Boost {
public:
    // The listener may be null. Without a key, the record is the kind's own.
    Boost(BoostTypes type, ICountChanged* listener, std::string key);
    explicit Boost(BoostTypes type, ICountChanged* listener = nullptr) : Boost(type, listener, KeyOf(type)) {}
    virtual ~Boost() = default;

    static std::string KeyOf(BoostTypes type);
    // Adds to the stored stock of a kind. The listener hears the count as loaded and then the new one.
    static void AddToStock(BoostTypes type, int amount, ICountChanged* listener = nullptr);

    // A boost that has been taken from the stock and armed, but not yet fired, is noted beside the stock: note it in
    // the same change of the store as its taking, and note None in the same change as its firing or its return. With
    // None it notes that nothing is armed. Flushes.
    static void NoteArmed(BoostTypes type);
    // Puts back a boost that was noted as armed when the game last ended, since it was never fired. The launch calls
    // it, before anything shows the stock. A note of a kind that no level arms is refused.
    static void ReturnArmed();

    virtual int GetCount() const { return m_count; }
    // Tells the listener.
    virtual void SetCount(int count);
    BoostTypes GetType() const { return m_type; }

    // Writes the record and flushes.
    void Save() const;
    // False when nothing is stored. Otherwise it tells the listener, even if a damaged record left the count as it was.
    bool Load();

private:
    int m_count = 0;
    BoostTypes m_type;
    std::string m_key;
    ICountChanged* m_listener;
};
