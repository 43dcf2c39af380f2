/*
 * Both operations return a nonzero result at once and leave mStream untouched.
 */
#include "project/DataProj.h"

int CDataReadProj::Execute()
{
    return kProjNotAvailable;
}

int CDataWriteProj::Execute()
{
    return kProjNotAvailable;
}
