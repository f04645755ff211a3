/*
 * Builds the Codablock-F family over the catalogue's member list.
 */
#include "symbology/CodablockFFamily.h"

#include "symbology/CodeFamilyCatalogue.h"

CCodablockFFamily::CCodablockFFamily() : CMemberListFamily(EFamily::CodablockF, familylists::kCodablockFMembers, 5)
{
}
