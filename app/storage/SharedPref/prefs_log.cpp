/*
 * Defines the category with Info as its lowest level, so debug messages stay off by default.
 */
#include "storage/SharedPref/prefs_log.h"

Q_LOGGING_CATEGORY(lcPrefs, "pos.prefs", QtInfoMsg)
