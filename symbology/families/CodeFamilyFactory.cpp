/*
 * Maps each catalogue family kind to a newly built family object of the matching class and hands
 * it to the caller through a unique_ptr. The slot's list building calls it once for each kind the
 * reader offers, so a new kind needs its case here. Empty, Count and any value outside the
 * enumeration all end at the empty family, so the caller never receives null.
 */
#include "symbology/families/CodeFamilyFactory.h"

#include "symbology/families/CodablockAFamily.h"
#include "symbology/families/CodablockFFamily.h"
#include "symbology/families/CodabarFamily.h"
#include "symbology/families/Code11Family.h"
#include "symbology/families/Code128Family.h"
#include "symbology/families/Code16KFamily.h"
#include "symbology/families/Code25Family.h"
#include "symbology/families/Code39Family.h"
#include "symbology/families/Code49Family.h"
#include "symbology/families/Code93Family.h"
#include "symbology/families/DeltaIbmFamily.h"
#include "symbology/families/EanUpcFamily.h"
#include "symbology/families/EmptyFamily.h"
#include "symbology/families/MsiFamily.h"
#include "symbology/families/Pdf417Family.h"
#include "symbology/families/PharmacodeFamily.h"
#include "symbology/families/PlesseyFamily.h"
#include "symbology/families/RssFamily.h"
#include "symbology/families/TelepenFamily.h"

// The object comes back unconfigured; the caller still gives it device and release before setting
// up its options, as BuildFamilies does with SetDevice and then InitOptions.
std::unique_ptr<CCodeFamily> CreateCodeFamily(EFamily family)
{
    switch (family) {
    // Empty breaks instead of returning so that it shares the single fallback below with Count and
    // out-of-range values.
    case EFamily::Empty: break;
    case EFamily::Code25: return std::make_unique<CCode25Family>();
    case EFamily::EanUpc: return std::make_unique<CEanUpcFamily>();
    case EFamily::Code39: return std::make_unique<CCode39Family>();
    case EFamily::Codabar: return std::make_unique<CCodabarFamily>();
    case EFamily::Code128: return std::make_unique<CCode128Family>();
    case EFamily::Code128NoLength: return std::make_unique<CCode128NoLengthFamily>();
    case EFamily::Code93: return std::make_unique<CCode93Family>();
    case EFamily::Msi: return std::make_unique<CMsiFamily>();
    case EFamily::Plessey: return std::make_unique<CPlesseyFamily>();
    case EFamily::Code11: return std::make_unique<CCode11Family>();
    case EFamily::DeltaIbm: return std::make_unique<CDeltaIbmFamily>();
    case EFamily::Code16K: return std::make_unique<CCode16KFamily>();
    case EFamily::Telepen: return std::make_unique<CTelepenFamily>();
    case EFamily::Code49: return std::make_unique<CCode49Family>();
    case EFamily::CodablockF: return std::make_unique<CCodablockFFamily>();
    case EFamily::CodablockA: return std::make_unique<CCodablockAFamily>();
    case EFamily::Pdf417: return std::make_unique<CPdf417Family>();
    case EFamily::Pharmacode: return std::make_unique<CPharmacodeFamily>();
    case EFamily::Rss: return std::make_unique<CRssFamily>();
    case EFamily::Rss3: return std::make_unique<CRss3Family>();
    // Count only marks the size of the enumeration. A kind later added to EFamily without a case
    // of its own also falls through and silently becomes the empty family.
    case EFamily::Count: break;
    }
    // Reached by Empty, by Count, and by any integer cast to EFamily outside its range, for
    // example static_cast<EFamily>(42).
    return std::make_unique<CEmptyFamily>();
}
