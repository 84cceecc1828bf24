#pragma once

#if defined(__GNUC__)
#define POSDESK_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define POSDESK_PRINTF_FORMAT
#endif

// Appends one line to the file named by POSDESK_DEBUG_LOG, when that is set: a trace of the host's
// decisions for support and tests, since a GUI program often has no console.
void DebugLog(const char* format, ...) POSDESK_PRINTF_FORMAT;
