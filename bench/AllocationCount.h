#pragma once

// Heap allocations made by the whole process so far. The benchmark that links
// AllocationCount.cpp replaces the global operator new to count them.
long long AllocationCount();
