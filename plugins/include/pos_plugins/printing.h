// The print service the receipt printing uses.
#pragma once

#include <pos_engine/pos_plugins.h>

#include <string>
#include <vector>

namespace pos::plugins {

class Printing {
public:
    static constexpr const char* kPluginName = POS_PRINTING_PLUGIN_NAME;

    virtual ~Printing() = default;

    virtual std::vector<std::string> PrinterNames() const = 0;
    // Empty when the system has no default printer.
    virtual std::string DefaultPrinterName() const = 0;
    // Prints every page of the PDF file on the named printer. On failure returns false and puts what
    // failed and why into *error.
    virtual bool PrintPdf(const std::string& pdf_path, const std::string& printer_name,
                          std::string* error) = 0;
};

} // namespace pos::plugins
