/*
 * Hands the Codablock-F member list and 5 to the member-list base.
 */
#include "symbology/families/CodablockFFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

CCodablockFFamily::CCodablockFFamily() : CMemberListFamily(EFamily::CodablockF, familylists::kCodablockFMembers, 5)
{
}
