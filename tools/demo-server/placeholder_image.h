#pragma once

#include <QByteArray>

namespace demo {

QByteArray placeholderPng();

} // namespace demo
