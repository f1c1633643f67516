#pragma once
// Time stamps at the boundaries of the install's steps, for the install benchmark
// (bench/install.sh). Only a build configured with TARVO_STEP_TIMES=ON records them;
// in every other build, the player's among them, these calls are empty and leave no
// code, text or file behind.
namespace rtl {

#ifdef TARVO_STEP_TIMES
// Notes the clock and the process's CPU time under the name; cheap, writes nothing.
void MarkStep(const char* name);
// Appends the marks noted so far, one line each ("NAME CLOCK_US USER_US KERNEL_US"), to
// the file that the environment variable TARVO_STEP_TIMES names, and forgets them. The
// clock is the system's monotonic one, which the benchmark's driver reads too.
void SaveStepTimes();
#else
inline void MarkStep(const char*) {}
inline void SaveStepTimes() {}
#endif

}  // namespace rtl
