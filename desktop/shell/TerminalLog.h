#pragma once

// What the player's terminal shows: warnings and errors, unless `everything` asks for the whole log, which is what the
// tests read. The sound library's own complaints, such as those about a missing sound card, go into the log too,
// rather than straight to the terminal.
void setUpTerminalLog(bool everything);
