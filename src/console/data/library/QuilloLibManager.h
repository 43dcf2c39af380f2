// The personal-mixer library's manager and its recall filter: entries are
// unit images; kind and index are the unit's port and unit number.
#pragma once

#include "console/data/library/LibManager.h"
#include "console/data/library/LibRecallFilter.h"

class CQuilloLibManager : public CLibManagerServer {
public:
    using CLibManagerServer::CLibManagerServer;

    // Four bits: 0 the sources, 1 the group assignment, 2 the groups and
    // reverb, 3 the preferences; a set bit keeps the unit's own.
    class CFilter : public CLibRecallFilter {
    public:
        CFilter() : CLibRecallFilter(4) {}
    };
    // The one filter of the run, handed to the library popup's list.
    static CFilter& GetFilter();
};
