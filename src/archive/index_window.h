#pragma once

#include <cstdint>

// A key typed while the index pull-down is open.
int16_t IndexKey(int key);
