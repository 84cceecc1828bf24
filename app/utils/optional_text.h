#pragma once

#include <QString>

#include <optional>
#include <string>

// The text of an optional record field; empty when the field is absent.
inline QString optionalText(const std::optional<std::string>& value)
{
    return QString::fromStdString(value.value_or(std::string()));
}
