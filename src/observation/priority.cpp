/*
 * Raises this process's scheduling priority once, through the Windows priority class or the POSIX
 * niceness, and reports with a boolean whether it succeeded.
 */
#include "observation/priority.h"

#include "common/logging.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#endif

namespace observation {

bool requestHigherPriority()
{
#ifdef Q_OS_WIN
    if (SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS))
        return true;
    qCWarning(lcApp) << "priority: the high priority class was refused, error" << GetLastError();
    return false;
#else
    // getpriority can legitimately return -1, so errno is cleared first and only a set errno marks
    // a failure.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (current == -1 && errno != 0) {
        qCWarning(lcApp) << "priority: cannot read the niceness:" << std::strerror(errno);
        return false;
    }
    if (current <= -20)
        return true; // already the highest niceness there is
    // The strongest step first; an unprivileged user usually may not lower it at all.
    int error = 0;
    // From niceness 0 it tries -10, then -5, then -1. From -15 the step to -25 is skipped, and -20
    // and -16 are tried. The errno of the last refused attempt is the one logged.
    for (const int wanted : {current - 10, current - 5, current - 1}) {
        if (wanted < -20)
            continue;
        if (setpriority(PRIO_PROCESS, 0, wanted) == 0)
            return true;
        error = errno;
    }
    qCInfo(lcApp) << "priority: the niceness" << current << "could not be lowered:" << std::strerror(error);
    return false;
#endif
}

} // namespace observation
