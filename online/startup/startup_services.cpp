/*
 * Reads the system's wall clock, so the result follows changes to the device's time.
 */
#include "online/startup/startup_services.h"

#include <ctime>

namespace ov {
double deviceEpochSeconds() { return static_cast<double>(std::time(nullptr)); }
}  // namespace ov
