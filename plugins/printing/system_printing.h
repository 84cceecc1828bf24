// Printing through the system's print service (CUPS on Linux, the spooler on Windows).
#pragma once

#include <pos_plugins/printing.h>

namespace pos::plugins {

class SystemPrinting final : public Printing {
public:
    std::vector<std::string> PrinterNames() const override;
    std::string DefaultPrinterName() const override;
    bool PrintPdf(const std::string& pdf_path, const std::string& printer_name, std::string* error) override;
};

} // namespace pos::plugins
