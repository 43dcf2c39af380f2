// What the console knows of the two snake units (A and B).
#pragma once

// stand-in: the snake units' information records are not built; each unit
// holds a model code (0xFF: no unit) and its number of inputs, which only
// tests set.
struct CVeskInfoPrms {
    int mModel = 0xFF;
    int mInputs = 0;
};
// Unit 0 (A) or 1 (B); any other number gives unit A.
CVeskInfoPrms& GetVeskInfoPrms(int unit);
