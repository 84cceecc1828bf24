#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>
#include <QStringList>

#include <optional>

// The installation's settings. The command line wins over the environment, which wins over the INI
// file in the per-user config folder. The API credential is never taken from the command line.
struct AppSettings {
    QString serverUrl;
    QString apiCredential;
    QString receiptPhone;
    QString receiptWeb;
    // The ESC/POS receipt printer: "host:port" on the network or a device file; empty for none.
    QString receiptPrinter;
    QString dataDir;
    // A language code among the language files ("ar", "zh", ...) that the till runs in instead of
    // English; empty for English.
    QString language;
    // The layouts of the labels the shop's scales print (scale::parseRules); empty for the default.
    QString scaleLabels;

    static AppSettings resolve(const QStringList& arguments, const QProcessEnvironment& environment,
                               const QString& iniFile);
    static QString defaultIniFile();
    static QString defaultDataDir();

    // The settings of this run; set once at start (tests set their own).
    static const AppSettings& current();
    static void setCurrent(const AppSettings& settings);
};

// Empty when the address can be used; otherwise why not. Only absolute https addresses are taken,
// and plain http only for a loopback host (the demo back office on this machine).
QString serverUrlProblem(const QString& url);

// The same rule for anything else the till fetches (product pictures): https, or http to this machine.
bool fetchAllowed(const QUrl& url);

// The request address with every doubled "/" after the scheme's "://" reduced to one.
QString collapseDoubledSlashes(const QString& address);
