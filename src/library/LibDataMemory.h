// The library storage of the emulated flash memory.
#pragma once

// stand-in: the library storage is not built yet; Format erases nothing and
// only counts how often it was asked.
class CLibDataMemory {
public:
    // Erases the library storage and writes a fresh, empty index.
    static void Format() { ++sFormats; }
    static int GetFormatCount() { return sFormats; }

private:
    static inline int sFormats = 0;
};
