#pragma once

#include "Classes/board/Cell.h"
#include "engine/core/Geometry.h"

// The board's measures, all derived from the shared settings. Places are in the board node's space.

double BallWidth();

engine::Point CellCentre(Cell cell);

// The cell that a flying ball is in. The ball's upper edge picks the row; the answer may lie outside the board.
Cell CellUnderBall(engine::Point centre);

// The cell that a finger points at; the answer may lie outside the board.
Cell CellUnderFinger(engine::Point point);

// Whether the soap bubble reaches a bubble that a finger points at: anywhere below the top of the board, but not at a
// bubble scrolled up beyond it.
bool IsInSniperReach(engine::Point point);

// Some animations are timed for a ball 24 points wide and run faster with a larger one.
float ScaledDuration(double seconds);
