// Collects what this process writes to standard error while it lives.
#pragma once

#include <QByteArray>
#include <QTemporaryFile>

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far.
    QByteArray Text();

private:
    QTemporaryFile file_;
    int saved_fd_ = -1;
};
