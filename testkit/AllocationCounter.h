#pragma once
// Counts the process's allocations through the global operator new. Linking a caller of
// AllocationCount pulls the replacement operators in; benchmarks take differences around the code
// they measure.

long AllocationCount();
