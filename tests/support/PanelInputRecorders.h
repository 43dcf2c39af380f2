// What the panel's input reaches, recorded: a panel fader that notes the
// positions it is moved to and how often it is sent home, and an encoder
// handler that notes each turn (encoder, detents).
#pragma once

#include <utility>
#include <vector>

#include "console/hmi/window/PanelHandlers.h"
#include "console/panel/UIPanelChFader.h"

namespace test {

class RecordingPanelFader : public CUIPanelChFader {
public:
    std::vector<int> moves;
    int homes = 0;
    int GetPosition() override { return 0; }
    void OnPanelMove(int position) override { moves.push_back(position); }
    void MoveToHome() override { ++homes; }
};

class RecordingPanelEncoders : public CUIPanelEncoderHandler {
public:
    std::vector<std::pair<int, int>> turns;
    bool OnEncoder(int encoder, int steps) override
    {
        turns.push_back({encoder, steps});
        return true;
    }
};

}  // namespace test
