// What the till asks about the device it runs on.
#pragma once

#include <pos_engine/pos_plugins.h>

#include <string>

namespace pos::plugins {

class DeviceInfo {
public:
    static constexpr const char* kPluginName = POS_DEVICE_INFO_PLUGIN_NAME;

    virtual ~DeviceInfo() = default;

    // The hardware model, e.g. "ThinkCentre M70q", or "Desktop" when the system does not say.
    virtual std::string Model() const = 0;
    // The device's network name.
    virtual std::string Name() const = 0;
    // Whether receipts go to a printer built into the device rather than through the print service.
    virtual bool HasBuiltInReceiptPrinter() const = 0;
};

} // namespace pos::plugins
