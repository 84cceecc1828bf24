#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The login key as stored in the preferences now; empty when none is stored.
QCoro::Task<QString> storedLoginKey();
