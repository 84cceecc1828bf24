#pragma once

class QQuickWindow;

// The end-to-end tests drive the running till from their own process: when POS_TEST_DRIVER names a
// local socket, the till connects to it and answers its commands. Unset, as outside those tests,
// nothing happens.
void startTestDriverIfAsked(QQuickWindow& window);
