#pragma once
// Not all at once: an unattended night puts its first task off by an offset
// taken from the computer's name within the StartSpread window, the same
// every night, so that the computers of an office woken at one time reach
// a shared server one by one and each keeps its slot. No Windows calls.
#include <cstdint>
#include <string>

#include "app/RunReport.h"

namespace dt {

// Seconds from 0 to below windowMinutes * 60, from a stable hash of the
// name (its case does not count); 0 for a window of 0 or less.
uint32_t StartSpreadSeconds(const std::string& computerName, int windowMinutes);

// "開始を 4分12秒 遅らせます(StartSpread:30分)".
std::string StartSpreadLine(uint32_t seconds, int windowMinutes);
// The status line while the night waits: "開始待ち" and the time left.
StatusLine StartWaitStatusLine(uint64_t secondsLeft);

}  // namespace dt
