/*
 * Swaps the standard error descriptor for a temporary file and restores it on destruction,
 * flushing stdio before each swap so buffered text reaches the right target.
 */
#include "stderr_capture.h"

#include <cstdio>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    if (file_.open()) {
        std::fflush(stderr);
        saved_fd_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
}

StderrCapture::~StderrCapture()
{
    if (saved_fd_ >= 0) {
        std::fflush(stderr);
        dup2(saved_fd_, STDERR_FILENO);
        close(saved_fd_);
    }
}

QByteArray StderrCapture::Text()
{
    std::fflush(stderr);
    QFile reader(file_.fileName());
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
}
