// Level meters of the LCD.
#pragma once

// The manager's table has one entry for every meter index of the console's
// meter data (0..438).
constexpr int kLevelMeterCount = 439;

// stand-in: the level meters (kinds, levels, peak hold, drawing) are not built
// yet; a meter here is only an object that its table owns and deletes.
class CLevelMeter {
public:
    virtual ~CLevelMeter() = default;
};
