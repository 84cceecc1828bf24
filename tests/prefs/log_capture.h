/*
 * Puts a message handler in front of the current one for the object's lifetime and restores the
 * old one at the end. The list and the saved handler are shared by the whole process, so two
 * objects must not overlap: the second would empty the list and save handle as its own
 * predecessor, which then calls itself without end.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every message logged while it lives, and still prints them.
class LogCapture {
public:
    LogCapture()
    {
        messages().clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QString all() const { return messages().join('\n'); }
    qsizetype count(const QString& part) const { return messages().filter(part).size(); }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        messages().append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};
