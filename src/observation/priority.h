#pragma once

namespace observation {

// Asks the operating system to run this process ahead of ordinary work: on Linux a lower
// niceness where the user may set one (never a real-time scheduling policy), on Windows the
// high priority class. Returns whether the priority was raised; failures are logged only.
bool requestHigherPriority();

} // namespace observation
