#pragma once

#include <QString>

// The text of a language-file key in the language the till runs in.
QString translate(const QString& key);
