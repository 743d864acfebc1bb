#pragma once

// Puts the reminder's field table into the state registry, for the names tools read.
void RegisterEngagementFields();
