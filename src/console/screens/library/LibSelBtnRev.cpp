/*
 * Reads a select-all button's value and caption from the script stream, after the base's fields.
 */
#include "console/screens/library/LibSelBtnRev.h"

#include "console/hmi/script/HMIPaneStream.h"

CLCDCrsSelBtnAllRev::CLCDCrsSelBtnAllRev(CDataStream& stream, CHMIPane* parent) : CLCDCrsSelBtnALL(stream, parent)
{
    mSelectValue = static_cast<int8_t>(HMIReadU8(stream));
    SetText(HMIReadRef<const char>(stream));
}
