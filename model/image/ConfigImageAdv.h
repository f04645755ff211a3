#pragma once

#include "model/image/ConfigImageDecoder.h"

// The advanced reader's 512-byte layouts: release 200, releases 201 to 204, releases 206 and
// later (also the Vorsk reader's).
class CConfigImageAdv200 : public CConfigImageTable<imagelayout::kAdv200> {};
class CConfigImageAdv201 : public CConfigImageTable<imagelayout::kAdv201> {};
class CConfigImageAdv206 : public CConfigImageTable<imagelayout::kAdv206> {};
