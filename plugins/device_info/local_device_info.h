// The device information of the machine the till runs on.
#pragma once

#include <pos_plugins/device_info.h>

namespace pos::plugins {

class LocalDeviceInfo final : public DeviceInfo {
public:
    std::string Model() const override;
    std::string Name() const override;
    // Desktops have none; POS_BUILT_IN_RECEIPT_PRINTER=1 says this till has one.
    bool HasBuiltInReceiptPrinter() const override;
};

} // namespace pos::plugins
