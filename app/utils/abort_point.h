#pragma once

// Named points of the till where the crash tests stop it dead, as a power cut would: the process
// ends at once, without cleaning up, at the point that POS_TEST_ABORT_AT names. Unset, as outside
// those tests, nothing happens.
namespace abortpoint {

// The exit code of a process stopped at its point.
inline constexpr int kExitCode = 86;

void reach(const char* point);

} // namespace abortpoint
