#pragma once
// Exports a companion's C entry point from its shared library. Companions are built with hidden
// symbols, so the entry point is the one name the program can resolve:
//   extern "C" COMPANION_EXPORT std::int32_t ShowApp1();
#if defined(_WIN32)
#define COMPANION_EXPORT __declspec(dllexport)
#else
#define COMPANION_EXPORT __attribute__((visibility("default")))
#endif
