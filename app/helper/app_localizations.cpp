/*
 * Reads a JSON language file into a hash from key to text and answers lookups from it. The locale
 * is cut to its language code, which names the resource file; the file is parsed, checked to be an
 * object and only then turned into a table. Until a load succeeds the table is empty and each
 * lookup returns its key.
 */
#include "helper/app_localizations.h"

#include <QFile>

#include <utility>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Strings are taken without their JSON quotes. The replace handler substitutes invalid UTF-8 where
// dump() would by default throw, and load() catches parse errors only.
QString textOf(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Numbers, booleans, arrays and objects show as their JSON text (3 -> "3", true -> "true").
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

AppLocalizations::AppLocalizations(QString locale, QObject* parent)
    : QObject(parent)
    , m_locale(std::move(locale)) {}

QString AppLocalizations::languageCode() const {
    // "en_US" and "en-US" both name the language "en".
    for (qsizetype i = 0; i < m_locale.size(); ++i) {
        if (m_locale.at(i) == u'_' || m_locale.at(i) == u'-')
            return m_locale.left(i);
    }
    return m_locale;
}

QString AppLocalizations::languageFilePath(const QString& languageCode) {
    return QStringLiteral(":/assets/languages/%1.json").arg(languageCode);
}

bool AppLocalizations::load() {
    return load(languageFilePath(languageCode()));
}

bool AppLocalizations::load(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTranslations).noquote()
            << "Cannot load the language file" << filePath << "-" << file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();

    Json document;
    try {
        // An empty file ends in the catch below as well, because empty input is not valid JSON.
        document = Json::parse(content.cbegin(), content.cend());
    } catch (const Json::parse_error& error) {
        qCWarning(lcTranslations).noquote()
            << "Cannot load the language file" << filePath << "- not valid JSON:" << error.what();
        return false;
    }
    if (!document.is_object()) {
        qCWarning(lcTranslations).noquote()
            << "Cannot load the language file" << filePath << "- it holds a JSON" << document.type_name()
            << "instead of an object";
        return false;
    }

    // Filled apart from m_table and moved in at the end, so lookups never meet a half-built table.
    // If a key occurs twice, one text remains.
    QHash<QString, QString> table;
    table.reserve(static_cast<qsizetype>(document.size()));
    for (const auto& [key, value] : document.items()) {
        // A null text counts as no text: the key shows as itself.
        if (!value.is_null())
            table.insert(QString::fromStdString(key), textOf(value));
    }
    m_table = std::move(table);
    // The signal marks the change from not loaded to loaded, so a later successful load swaps the
    // table without emitting it.
    if (!m_loaded) {
        m_loaded = true;
        emit loadedChanged();
    }
    return true;
}

QString AppLocalizations::translate(const QString& key) const {
    // The key doubles as the default value. A key whose text is an empty string is present in the
    // table, so it returns empty and not the key.
    const QString text = m_table.value(key, key);
    qCDebug(lcTranslations).noquote() << "translate" << key << "->" << text;
    return text;
}
