#pragma once

#include <string_view>

// The notification that the host posts while the player is away.
class Notifications {
public:
    static Notifications* getInstance();

    // The player's setting, which belongs to the device.
    bool GetNotificationsStatus() const;
    void SetNotificationsStatus(bool on);

    // Announces the next daily spin, a day after the last one. The delay is negative when that day has passed.
    void SetSpinNotification();
    void ScheduleNotification(int seconds, std::string_view title, std::string_view text);
    void ClearAllNotifications();

    // Lives are not announced, and no host needs a permission.
    void SetLifeNotification() {}
    void AskPermission() {}
};
