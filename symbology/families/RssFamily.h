#pragma once

#include "symbology/families/MemberListFamily.h"

// RSS: members (multiple choice) only, five rows on the older readers, three on the newer; the
// summary is the members row alone.
class CRssFamily : public CMemberListFamily {
public:
    CRssFamily();

protected:
    CRssFamily(EFamily family, const SFamilyList& members);
};

// The three-member variant (linear and stacked forms share a row).
class CRss3Family : public CRssFamily {
public:
    CRss3Family();
};
