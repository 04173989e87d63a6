// Stand-ins for the companion libraries, built four ways:
//   COMPANION_ENTRIES: ShowApp, ShowApp1, ShowApp3 append their name to the file $STORE_TEST_MARK
//   COMPANION_THROWS:  the entry points throw
//   COMPANION_KESTREL: only ShowApp, as the real prediction library has
//   none of them:      the library has no entry point at all
#include "support/companion_export.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
[[maybe_unused]] std::int32_t mark(const char* entry)
{
#ifdef COMPANION_THROWS
    throw std::runtime_error(entry);
#else
    if (const char* path = std::getenv("STORE_TEST_MARK")) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fputs(entry, f);
            std::fputc('\n', f);
            std::fclose(f);
        }
    }
    return 7;
#endif
}
} // namespace

#if defined(COMPANION_ENTRIES) || defined(COMPANION_THROWS) || defined(COMPANION_KESTREL)
extern "C" COMPANION_EXPORT std::int32_t ShowApp()
{
    return mark("ShowApp");
}
#endif

#if defined(COMPANION_ENTRIES) || defined(COMPANION_THROWS)
extern "C" COMPANION_EXPORT std::int32_t ShowApp1()
{
    return mark("ShowApp1");
}
extern "C" COMPANION_EXPORT std::int32_t ShowApp3()
{
    return mark("ShowApp3");
}
#endif

extern "C" COMPANION_EXPORT int SomethingElse()
{
    return 1;
}
