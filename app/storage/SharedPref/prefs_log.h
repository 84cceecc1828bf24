#pragma once

#include <QLoggingCategory>

// Messages of the preferences store and the login-key vault. Never carries the login key.
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)
