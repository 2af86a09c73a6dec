#pragma once

#include "engine/core/Geometry.h"

// The player's settings, and the working state that the board, the rules and the level screen share.
class SharedMembers {
public:
    static SharedMembers* getInstance();

    // The settings belong to the device. Each setter stores its value at once.
    bool GetIfSound() const { return m_ifSound; }
    void SetIfSound(bool on);
    bool GetIfMusic() const { return m_ifMusic; }
    void SetIfMusic(bool on);
    bool GetIfWatchedComics() const;
    void SetIfWatchedComics(bool watched);

    // The board's geometry, in points. StartX and TopHeight place the centre of the first cell.
    double GetBallWidth() const { return m_ballWidth; }
    void SetBallWidth(double value) { m_ballWidth = value; }
    float GetStartX() const { return m_startX; }
    void SetStartX(float value) { m_startX = value; }
    float GetEndX() const { return m_endX; }
    void SetEndX(float value) { m_endX = value; }
    double GetTopHeight() const { return m_topHeight; }
    void SetTopHeight(double value) { m_topHeight = value; }
    int GetTotalColumns() const { return m_totalColumns; }
    void SetTotalColumns(int value) { m_totalColumns = value; }
    int GetTotalRows() const { return m_totalRows; }
    void SetTotalRows(int value) { m_totalRows = value; }
    int GetInitRows() const { return m_initRows; }
    void SetInitRows(int value) { m_initRows = value; }

    // The shot that is being traced: its cell, its place, its step, and the bounces that have inverted the step.
    int GetCurrColNumForAlgorithm() const { return m_currColNumForAlgorithm; }
    void SetCurrColNumForAlgorithm(int value) { m_currColNumForAlgorithm = value; }
    int GetCurrRowNumForAlgorithm() const { return m_currRowNumForAlgorithm; }
    void SetCurrRowNumForAlgorithm(int value) { m_currRowNumForAlgorithm = value; }
    float GetCurrBallX() const { return m_currBallX; }
    void SetCurrBallX(float value) { m_currBallX = value; }
    float GetCurrBallY() const { return m_currBallY; }
    void SetCurrBallY(float value) { m_currBallY = value; }
    double GetDeltaX() const { return m_deltaX; }
    void SetDeltaX(double value) { m_deltaX = value; }
    double GetDeltaY() const { return m_deltaY; }
    void SetDeltaY(double value) { m_deltaY = value; }
    void SetWallWidth(double value) { m_wallWidth = value; }
    double GetMovementCoefficient() const { return m_movementCoefficient; }
    void SetMovementCoefficient(double value) { m_movementCoefficient = value; }
    bool GetIfInverse() const { return m_ifInverse; }
    void SetIfInverse(bool value) { m_ifInverse = value; }
    bool GetIfInverseY() const { return m_ifInverseY; }
    void SetIfInverseY(bool value) { m_ifInverseY = value; }
    bool GetBouncedFromTopUnused() const { return m_bouncedFromTopUnused; }
    void SetBouncedFromTopUnused(bool value) { m_bouncedFromTopUnused = value; }

    // Where the traced shot snaps: as a place, and as a cell whose x is the row and whose y is the column.
    engine::Point GetLastCoordinates() const { return m_lastCoordinates; }
    void SetLastCoordinates(engine::Point value) { m_lastCoordinates = value; }
    engine::Point GetLastIntCoordinates() const { return m_lastIntCoordinates; }
    void SetLastIntCoordinates(engine::Point value) { m_lastIntCoordinates = value; }

    // The last touch on the level screen.
    float GetTouchX() const { return m_touchX; }
    void SetTouchX(float value) { m_touchX = value; }
    float GetTouchY() const { return m_touchY; }
    void SetTouchY(float value) { m_touchY = value; }

    // The total of stars that the map showed last; -1 when it has shown none yet.
    int GetLastStarsCount() const { return m_lastStarsCount; }
    void SetLastStarsCount(int value) { m_lastStarsCount = value; }

    // True from the launch until the game first returns to the foreground on the map.
    bool GetIsOnLaunch() const { return m_isOnLaunch; }
    void SetIsOnLaunch(bool value) { m_isOnLaunch = value; }

    // The margin that is taken off the screen when a popup is fitted to it.
    engine::Point GetPopupResizeLuckOfSpace() const { return m_popupResizeLuckOfSpace; }

private:
    SharedMembers();

    bool m_ifSound;
    bool m_ifMusic;
    double m_ballWidth = 0;
    float m_startX = 0;
    float m_endX = 0;
    double m_topHeight = 0;
    int m_totalColumns = 11;
    int m_totalRows = 17;
    int m_initRows = 0;
    int m_currColNumForAlgorithm = 0;
    int m_currRowNumForAlgorithm = 0;
    float m_currBallX = 0;
    float m_currBallY = 0;
    double m_deltaX = 0;
    double m_deltaY = 0;
    double m_wallWidth = 0;
    double m_movementCoefficient = 0;
    bool m_ifInverse = false;
    bool m_ifInverseY = false;
    bool m_bouncedFromTopUnused = false;
    engine::Point m_lastCoordinates;
    engine::Point m_lastIntCoordinates;
    float m_touchX = 0;
    float m_touchY = 0;
    int m_lastStarsCount = 0;
    bool m_isOnLaunch = false;
    engine::Point m_popupResizeLuckOfSpace;
};
