/*
 * Runs a companion's body and turns any exception that escapes it into a logged -1, which lets the
 * function be noexcept.
 */
#include "support/entry_guard.h"

#include "common/logging.h"

#include <exception>

namespace companion {

std::int32_t guardedEntry(const char* entryName, std::int32_t (*body)()) noexcept
{
    try {
        return body();
    } catch (const std::exception& e) {
        // Logging is guarded too, because a throw from it would reach the noexcept boundary and
        // terminate the process.
        try {
            qCWarning(lcCompanion) << entryName << "failed:" << e.what();
        } catch (...) {
        }
    } catch (...) {
        try {
            qCWarning(lcCompanion) << entryName << "failed with an unknown exception";
        } catch (...) {
        }
    }
    return -1;
}

} // namespace companion
