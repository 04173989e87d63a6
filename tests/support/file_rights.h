#pragma once
// File rights in tests. Root passes every permission check, so a test that needs a folder it
// cannot write or a file it cannot read runs that part as the user "nobody".

#include <QtGlobal>
#include <cstdlib>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace testing_rights {

enum class Outcome { Done, NotPossible };

inline constexpr const char* kNotPossible = "running as root without the right to become another user";

// Runs f with the rights of an ordinary user: as is for one, as "nobody" for root.
template <class F> Outcome asOrdinaryUser(F&& f)
{
#ifdef Q_OS_UNIX
    if (geteuid() != 0) {
        f();
        return Outcome::Done;
    }
    constexpr uid_t kNobody = 65534;
    if (setegid(kNobody) != 0)
        return Outcome::NotPossible;
    if (seteuid(kNobody) != 0) {
        (void)setegid(0);
        return Outcome::NotPossible;
    }
    f();
    if (seteuid(0) != 0 || setegid(0) != 0)
        std::abort(); // the rest of the tests would run with the wrong rights
    return Outcome::Done;
#else
    (void)f;
    return Outcome::NotPossible;
#endif
}

} // namespace testing_rights
