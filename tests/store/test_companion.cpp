// Stand-ins for the companion libraries, built three ways:
//   COMPANION_ENTRIES: ShowApp, ShowApp1, ShowApp3 append their name to the file $STORE_TEST_MARK
//   COMPANION_THROWS:  the entry points throw
//   neither:           the library has no entry point at all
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
            std::fprintf(f, "%s\n", entry);
            std::fclose(f);
        }
    }
    return 7;
#endif
}
} // namespace

#if defined(COMPANION_ENTRIES) || defined(COMPANION_THROWS)
extern "C" {
__attribute__((visibility("default"))) std::int32_t ShowApp()
{
    return mark("ShowApp");
}
__attribute__((visibility("default"))) std::int32_t ShowApp1()
{
    return mark("ShowApp1");
}
__attribute__((visibility("default"))) std::int32_t ShowApp3()
{
    return mark("ShowApp3");
}
}
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 1;
}
#endif
