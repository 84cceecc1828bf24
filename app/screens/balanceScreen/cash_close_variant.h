#pragma once

#include <QMetaType>

#include "models/balanceModel/cash_close.h"

// The cash-close figures travel from the page that asked for them to the closing screen.
Q_DECLARE_METATYPE(CashClose)
