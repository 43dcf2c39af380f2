// The library storage of the emulated flash memory.
#pragma once

// stand-in: the library storage is not built yet; Format erases nothing.
class CLibDataMemory {
public:
    // Erases the library storage and writes a fresh, empty index.
    static void Format() {}
};
