/*
 * Resolves the settings of a run from three sources and decides which addresses may be fetched.
 * resolve() walks one table of sources, letting a later source replace the value of an earlier
 * one, and leaves the shared settings untouched: current() returns the result only after
 * setCurrent(). serverUrlProblem() puts the rule of fetchAllowed() into a message, so both accept
 * the same schemes and hosts.
 */
#include "utils/app_settings.h"

#include <QDir>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {

struct Source {
    const char* option;      // command-line option, or nullptr when the value must not come from there
    const char* environment; // environment variable
    const char* iniKey;      // key in the INI file
    QString AppSettings::*field;
};

const Source kSources[] = {
    {"--server-url", "POS_SERVER_URL", "server_url", &AppSettings::serverUrl},
    {nullptr, "POS_API_CREDENTIAL", "api_credential", &AppSettings::apiCredential},
    {"--receipt-phone", "POS_RECEIPT_PHONE", "receipt_phone", &AppSettings::receiptPhone},
    {"--receipt-web", "POS_RECEIPT_WEB", "receipt_web", &AppSettings::receiptWeb},
    {"--receipt-printer", "POS_RECEIPT_PRINTER", "receipt_printer", &AppSettings::receiptPrinter},
    {"--data-dir", "POS_DATA_DIR", "data_dir", &AppSettings::dataDir},
    {"--language", "POS_LANGUAGE", "language", &AppSettings::language},
    {"--scale-labels", "POS_SCALE_LABELS", "scale_labels", &AppSettings::scaleLabels},
};

// "--name value" or "--name=value"; the last one given wins.
std::optional<QString> optionValue(const QStringList& arguments, const QString& name)
{
    std::optional<QString> value;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The value is stepped over, so it is not read as an option itself; a bare name at the
        // very end has no value and is ignored.
        if (argument == name && i + 1 < arguments.size())
            value = arguments[++i];
        else if (argument.startsWith(name + '='))
            value = argument.mid(name.size() + 1);
    }
    return value;
}

AppSettings& currentSettings()
{
    // Built at the first call, so current() before any setCurrent() gives empty fields, without
    // even the default data directory.
    static AppSettings settings;
    return settings;
}

} // namespace

AppSettings AppSettings::resolve(const QStringList& arguments, const QProcessEnvironment& environment,
                                 const QString& iniFile)
{
    AppSettings settings;
    const QSettings file(iniFile, QSettings::IniFormat);
    for (const Source& source : kSources) {
        QString value = file.value(source.iniKey).toString();
        // Presence decides, not content: a variable set to nothing still replaces the INI value,
        // so a setting can be blanked for one run.
        if (environment.contains(source.environment))
            value = environment.value(source.environment);
        if (source.option) {
            if (auto fromCommandLine = optionValue(arguments, source.option))
                value = *fromCommandLine;
        }
        settings.*source.field = value;
    }
    // Checked after the loop, so an empty value from whichever source won also falls back to the
    // default.
    if (settings.dataDir.isEmpty())
        settings.dataDir = defaultDataDir();
    return settings;
}

QString AppSettings::defaultIniFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("velt-pos/posdesk.ini");
}

QString AppSettings::defaultDataDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("velt-pos");
}

const AppSettings& AppSettings::current()
{
    return currentSettings();
}

void AppSettings::setCurrent(const AppSettings& settings)
{
    currentSettings() = settings;
}

QString serverUrlProblem(const QString& url)
{
    if (url.isEmpty())
        return QStringLiteral("No server address is set (--server-url or POS_SERVER_URL).");
    // Strict parsing rejects malformed addresses that the tolerant mode would try to repair.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty())
        return QStringLiteral("The server address \"%1\" is not an absolute address.").arg(url);
    if (fetchAllowed(parsed))
        return {};
    return QStringLiteral("The server address \"%1\" must use https (plain http is allowed only on this machine).")
        .arg(url);
}

bool fetchAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == "https")
        return !url.host().isEmpty();
    const QString host = url.host();
    const bool loopback = host.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
    return scheme == "http" && loopback;
}

QString collapseDoubledSlashes(const QString& address)
{
    const qsizetype schemeEnd = address.indexOf("://");
    if (schemeEnd < 0)
        return address;
    const qsizetype start = schemeEnd + 3;
    QString rest = address.mid(start);
    // One pass leaves pairs behind in longer runs: "a////b" becomes "a//b" and only then "a/b".
    while (rest.contains("//"))
        rest.replace("//", "/");
    return address.left(start) + rest;
}
