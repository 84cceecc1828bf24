#pragma once

#include <QMetaType>

#include "models/balanceModel/cash_open.h"

// The cash-open record travels from the shop list to the dashboard as a page property.
Q_DECLARE_METATYPE(CashOpen)
