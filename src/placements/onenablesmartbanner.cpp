#include "placements/onenablesmartbanner.h"

// Out of line so the type's vtable lives in this one file.
onenablesmartbanner::~onenablesmartbanner() = default;
