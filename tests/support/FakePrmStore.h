// A parameter store of the tests: values by identifier, 0 for the rest.
#pragma once

#include <map>

#include "console/params/store/PrmRW.h"

namespace test {

class FakePrmStore : public CPrmRW {
public:
    std::map<PrmId, int> values;
    int Get(PrmId id) override
    {
        auto it = values.find(id);
        return it == values.end() ? 0 : it->second;
    }
};

}  // namespace test
