#pragma once

#include "tools/bake/core/Cache.h"
#include "tools/bake/core/Plan.h"

namespace bake {

struct Outcome {
    int made = 0;
    int fromCache = 0;
    int unchanged = 0;
    // Those of the plan, then those of the jobs.
    std::vector<std::string> problems;
};

// Brings `folder` up to date with the plan, on all cores: it writes what is new or changed, and deletes what an earlier
// run wrote and no job makes any more. A failing job does not stop the others.
Outcome runPlan(const Plan& plan, const fs::path& folder, const Cache& cache);

}  // namespace bake
