#pragma once

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "models/balanceModel/cash_close.h"

// The figures the closing screen opens with. Result: the reply, whatever its "success" (an accepted
// one stores the configuration id again); none when no usable reply came, which is said on the
// message bar.
QCoro::Task<std::optional<CashClose>> getCashCloseData(std::int64_t configId);
