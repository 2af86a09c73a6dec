#pragma once

// What the daily wheel and the inbox ask of the world map under them.
class OnlineMapDelegate {
public:
    // The map that is the running screen, or null.
    static OnlineMapDelegate* Live();

    // Brings the map up to date with who is logged in.
    virtual void FacebookReload() = 0;
    // Logs in from the map, as its own connect button does.
    virtual void FacebookLoginClicked() = 0;
    // Shows the spin button's state: ready, counting down, or asking the server.
    virtual void CreateSpinButton() = 0;

protected:
    ~OnlineMapDelegate() = default;
};
