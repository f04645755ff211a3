#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Talvor base station.
class CConfigImageTalvorBase : public CConfigImageTable<imagelayout::kTalvorBase> {};
