/*
 * Defines the six logging categories declared in the header, each named under the observe prefix.
 */
#include "common/logging.h"

Q_LOGGING_CATEGORY(lcCommon, "observe.common")
Q_LOGGING_CATEGORY(lcStore, "observe.store")
Q_LOGGING_CATEGORY(lcApp, "observe.app")
Q_LOGGING_CATEGORY(lcHistory, "observe.history")
Q_LOGGING_CATEGORY(lcAdmin, "observe.admin")
Q_LOGGING_CATEGORY(lcCompanion, "observe.companion")
