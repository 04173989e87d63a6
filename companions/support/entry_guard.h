#pragma once
// The guard around a companion entry point: no C++ exception crosses into the caller.
#include <cstdint>

namespace companion {

// Runs body and returns its result. Any exception is logged under lcCompanion with the entry
// point's name and turned into -1.
std::int32_t guardedEntry(const char* entryName, std::int32_t (*body)()) noexcept;

} // namespace companion
