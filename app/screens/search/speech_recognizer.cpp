/*
 * Marks voice search as initialised on the first call; later calls return early, so changed is
 * emitted once.
 */
#include "screens/search/speech_recognizer.h"

#include "utils/log.h"

SpeechRecognizer::SpeechRecognizer(QObject* parent)
    : QObject(parent)
{
}

void SpeechRecognizer::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    qCDebug(lcSpeech) << "No speech recognition on this platform; voice search stays off";
    emit changed();
}
