// Dial cursors of the vintage effect panels that show their parameter on the
// sub-display while focused.
//
// stand-in: the vintage front panels' pages and their dial cursors replace
// these; until then the names exist so that the sub-display layer's callers can be
// written against them.  The real cursors set the parameter layer's mode to
// 0 on their cursor event, so a shown parameter disappears at once.
#pragma once

class CVFxCrsDialRetraDS;
class CVFxTapellaCrsDialDS;
