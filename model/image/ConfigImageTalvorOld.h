#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Talvor reader of type 2 before release 310.
class CConfigImageTalvorOld : public CConfigImageTable<imagelayout::kTalvorOld> {};
