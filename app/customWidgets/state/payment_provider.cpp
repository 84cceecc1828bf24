#include "state/payment_provider.h"

PaymentProvider::PaymentProvider() = default;
