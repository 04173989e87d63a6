#pragma once
// A step whose failure the program ignores: the failure is logged under the caller's category
// and the caller goes on with its next step. Used per step, never around a whole handler.

#include "common/logging.h"

#include <exception>

template <typename Step> void ignoringFailure(const QLoggingCategory& category, const char* what, Step&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        qCWarning(category) << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(category) << what << "failed";
    }
}
