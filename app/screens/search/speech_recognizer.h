#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The search page's voice input. This platform offers no speech recognition, so the service
// reports itself unavailable once initialised and nothing ever starts a recognition: the page
// looks and works exactly as without it.
class SpeechRecognizer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the search page's state")
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)

public:
    explicit SpeechRecognizer(QObject* parent = nullptr);

    bool initialized() const { return m_initialized; }
    bool available() const { return false; }

    // Asks the platform for a recognizer; there is none, so it ends unavailable without a message.
    void initialize();

signals:
    void changed();

private:
    bool m_initialized = false;
};
