#pragma once

#include <optional>
#include <vector>

#include "utils/money.h"

// What the payment page shows under each ticked method: what is still due once the methods above it
// have paid, or, once they cover the total, the change to give for the whole payment. A tile never
// shows a change that is not to be handed out (a part of an overpayment, or a negative change).
namespace paymenttiles {

struct Figure {
    bool due = false; // true: still due; false: change to give
    money::Minor amount = 0;
};

// `amounts` holds one entry per method in page order: none for an unticked method, else what was
// typed for it (0 when nothing). Unticked methods get no figure.
std::vector<std::optional<Figure>> figures(const std::vector<std::optional<money::Minor>>& amounts,
                                           money::Minor total);

} // namespace paymenttiles
