#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Vorsk base station: releases 100 and 101, and releases 200 and 300. The station's own
// operations reach models with imagetarget::IVorskBaseImage.
class CConfigImageVorskBase : public CConfigImageTable<imagelayout::kVorskBase> {};
class CConfigImageVorskBase2 : public CConfigImageTable<imagelayout::kVorskBase2> {};
