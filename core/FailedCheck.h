#pragma once
// The last index check of the containers that failed before its throw of the int 0, kept for the
// report of the failure: the throw itself carries nothing. Fixed storage, so that noting allocates
// nothing and costs only on the failing path.

#include <cstdint>

struct FailedCheck
{
    const char* container = nullptr; // null: no check failed since the last forget
    int32_t index = 0;
    int32_t count = 0;
};

void NoteFailedCheck(const char* container, int32_t index, int32_t count);
FailedCheck LastFailedCheck();
void ForgetFailedCheck();
