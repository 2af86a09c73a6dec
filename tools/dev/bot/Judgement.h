#pragma once

#include "tools/dev/bot/BoardModel.h"

// A guess at the work that is left until every doll is free, roughly in shots. Lower is better.
float workLeft(const BoardModel& board);

// The same after one more shot, with a ball of `heldColor` and another of a colour that is still to be drawn.
float workLeftAfterNextShot(const BoardModel& board, int heldColor);
