#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Talvor reader of any type but 2 and 14, also the Talvor base station's gun image.
class CConfigImageTalvorOther : public CConfigImageTable<imagelayout::kTalvorOther> {};
