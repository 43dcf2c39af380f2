// Pane tables written in code: the items of the pane-table format (LPane.h)
// with every reference (factories, attributes, included tables, labels)
// registered in RefRegistry.  Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/RefRegistry.h"
#include "host/ui/pane/LPane.h"
#include "host/ui/pane/LValueCtrl.h"

class LPaneTableWriter {
public:
    LPaneTableWriter& Byte(uint8_t b)
    {
        mBytes.push_back(b);
        return *this;
    }
    LPaneTableWriter& U16(uint16_t v) { return Byte(uint8_t(v)).Byte(uint8_t(v >> 8)); }
    LPaneTableWriter& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    // A pane item: its factory; its parameters follow (Rect first).
    template <class Fn>
    LPaneTableWriter& Pane(Fn* factory)
    {
        return Byte(2).U32(RefRegistry::RegisterFunction(factory));
    }
    LPaneTableWriter& Rect(int x, int y, int width, int height)
    {
        return U16(uint16_t(x)).U16(uint16_t(y)).U16(uint16_t(width)).U16(uint16_t(height));
    }
    LPaneTableWriter& Children() { return Byte(3); }
    LPaneTableWriter& End() { return Byte(0); }
    // The pane-id attribute for the pane built last at this level.
    LPaneTableWriter& Id(int id) { return Byte(4).U32(RefRegistry::RegisterFunction(&PaneIdAttribute)).U32(uint32_t(id)); }
    LPaneTableWriter& Include(const LPaneTable* table) { return Byte(1).U32(RefRegistry::Register(table)); }
    // A reference to a text that lives as long as the table.
    LPaneTableWriter& Label(const char* text) { return U32(RefRegistry::Register(text)); }
    // Value-control items over the control's own cell: a byte control and a
    // 16-bit control with their ranges.
    LPaneTableWriter& CharControl(int lo, int hi)
    {
        return U32(RefRegistry::RegisterFunction(&NewValueCtrlChar)).U32(0).Byte(uint8_t(lo)).Byte(uint8_t(hi));
    }
    LPaneTableWriter& ShortControl(int lo, int hi)
    {
        return U32(RefRegistry::RegisterFunction(&NewValueCtrlShort)).U32(0).U16(uint16_t(lo)).U16(uint16_t(hi));
    }
    // The table over the bytes written so far (its address stays the writer's).
    const LPaneTable* Table()
    {
        mTable.bytes = mBytes.data();
        return &mTable;
    }

private:
    std::vector<uint8_t> mBytes;
    LPaneTable mTable{nullptr};
};
