// The result codes that every stream family of the program shares: the host
// streams and the console software's streams record the same two failures.
#pragma once

#include <cstdint>

constexpr int32_t kStreamShortRead = -1;   // a read delivered fewer bytes than asked
constexpr int32_t kStreamShortWrite = -2;  // a write took fewer bytes than given
