/*
 * Defines the log category of application-wide state, with debug messages off by default.
 */
#include "state/app_wide.h"

Q_LOGGING_CATEGORY(lcAppState, "pos.state", QtInfoMsg)
