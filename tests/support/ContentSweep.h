#pragma once

// Sweeps over all shipped content run in full in the normal build; the sanitizer build,
// several times slower, takes every seventh item, which still meets every theme.
#ifdef TANKRAID_SANITIZED
inline constexpr int CONTENT_SWEEP_STEP = 7;
#else
inline constexpr int CONTENT_SWEEP_STEP = 1;
#endif
