#pragma once

#include "model/ConfigImageDecoder.h"

// The Talvor base station.
class CConfigImageTalvorBase : public CConfigImageTable<imagelayout::kTalvorBase> {};
