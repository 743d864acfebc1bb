#pragma once

#include <string>

// A fraction as the bars show it: times 100, rounded half away from zero, with the percent sign
// after the number as English (United States) writes it: 0.45 → "45%", -0.05 → "-5%".
std::string PercentText(float fraction);
