/*
 * RSS families: the five-member and three-member lists passed to the members-only base with one
 * summary row.
 */
#include "symbology/families/RssFamily.h"

#include "symbology/families/CodeFamilyCatalogue.h"

CRssFamily::CRssFamily() : CRssFamily(EFamily::Rss, familylists::kRss5Members)
{
}

CRssFamily::CRssFamily(EFamily family, const SFamilyList& members) : CMemberListFamily(family, members, 1)
{
}

CRss3Family::CRss3Family() : CRssFamily(EFamily::Rss3, familylists::kRss3Members)
{
}
