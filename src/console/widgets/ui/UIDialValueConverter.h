// Dial value converters: map between the positions of a dial image and a
// value range.
#pragma once

#include "console/graph/HMIGeometry.h"

// A straight line from {from.min, from.max} onto {to.min, to.max},
// truncating toward zero.
class CUIDialValueConverter {
public:
    constexpr CUIDialValueConverter() = default;
    virtual ~CUIDialValueConverter() = default;
    virtual int Convert(int x, const CHMIRange& from, const CHMIRange& to) const;
};

// A pan dial: the centre of the output only at the centre of the input, and
// the ends only at the ends; the two halves in between are straight lines.
class CUIDialValueCnvPan : public CUIDialValueConverter {
public:
    int Convert(int x, const CHMIRange& from, const CHMIRange& to) const override;
};
