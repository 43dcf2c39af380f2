// A set of snake-network units: bit port * 128 + unit marks unit (port, unit)
// of the two snake ports.
#pragma once

#include "console/runtime/DataBitMap.h"

class CVeskSplitDevMap : public CDataBitMap {
public:
    static constexpr int kUnitsPerPort = 128;
    static constexpr int kBits = 2 * kUnitsPerPort;

    CVeskSplitDevMap() : CDataBitMap(kBits) {}

    static int IndexOf(int port, int unit) { return port * kUnitsPerPort + unit; }
    static int PortOf(int index) { return index / kUnitsPerPort; }
    static int UnitOf(int index) { return index % kUnitsPerPort; }

    // The marks of one port's 128-bit map: bit i of `portMap` marks unit i of
    // `port`.  A port outside 0..1 adds nothing.
    void AddPort(int port, CDataBitMap& portMap)
    {
        if (port < 0 || port > 1) return;
        for (int i = 0; i < kUnitsPerPort && i < portMap.GetBitCount(); ++i)
            if (portMap.Test(i)) Set(IndexOf(port, i));
    }
    bool Test(int port, int unit)
    {
        return unit >= 0 && unit < kUnitsPerPort && CDataBitMap::Test(IndexOf(port, unit));
    }
    using CDataBitMap::Test;
    // The first marked index above `after` (-1: from the start); -1 when none.
    int FindNext(int after)
    {
        for (int i = after < 0 ? 0 : after + 1; i < kBits; ++i)
            if (CDataBitMap::Test(i)) return i;
        return -1;
    }
    void CopyFrom(CVeskSplitDevMap& other)
    {
        ClearAll();
        Assign(&other);
    }
};
