// What a scene with a linked personal-mixer memory asks of the personal
// mixers: recall that memory on every unit of a port, or name it after the
// scene.  Installed at start-up; without one nothing is asked.
#pragma once

class CQuilloMemoryLink {
public:
    virtual ~CQuilloMemoryLink() = default;
    // Memory 0-15 on a unit of the port.
    virtual void RecallMemory(int port, int unit, int memory) = 0;
    // Unit -1: every unit of the port's list.
    virtual void StoreMemoryName(int port, int unit, int memory, const char* name) = 0;
};
extern CQuilloMemoryLink* gQuilloMemoryLink;
