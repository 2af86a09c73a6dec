#pragma once

#include <vector>

#include "Classes/online/Records.h"

// What becomes of friends' requests once they leave the inbox. Both go on if the inbox is gone by the time of an
// answer.

// Deletes requests that are not worth showing.
void DiscardRequests(const std::vector<fbSRequest>& requests);

// Deletes the requests, gives input back to the running scene, and then sends what they asked for: lives, gifts and
// each kind of ticket in a dialog of their own. A failure shows an error popup.
void AcceptRequests(const std::vector<fbSRequest>& requests);
