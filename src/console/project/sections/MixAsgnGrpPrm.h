// The assignment group "ASGN" of talkback, oscillator, mute and DCA group
// records: a chunk holding the bit tables of the strips they feed ("CH  ",
// "MAIN", "AUX ", "MTX "; talkback and oscillator have no "CH  ").
#pragma once

#include <initializer_list>

#include "console/project/format/DLPJPrm.h"

class CDLPJMixAsgnGrpPrm : public CDLPJPrm {
public:
    enum Search : bool {
        kFromMark = false,  // a table not where the previous one ended is looked for from the start
        kForwardOnly = true,  // tables are looked for only after the previous one; a refused one ends the walk
    };

    CDLPJMixAsgnGrpPrm(CDLPJPrm* parent, Search search, std::initializer_list<CDLPJPrm*> tables);

    // 0 whatever the tables gave, unless the data is damaged (a negative
    // stream code).
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

private:
    static constexpr int kMaxTables = 4;
    Search mSearch;
    CDLPJPrm* mTables[kMaxTables] = {};
};
