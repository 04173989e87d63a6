#pragma once
// A step whose failure the program ignores: the failure is logged under lcApp and the caller
// goes on with its next step. Used per step, never around a whole handler.

#include "common/logging.h"

#include <exception>

namespace app {

template <typename Step> void ignoringFailure(const char* what, Step&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        qCWarning(lcApp) << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcApp) << what << "failed";
    }
}

} // namespace app
