#pragma once

#include "loader/engine/EngineProfile.h"

#include <string>

// The downloader library's periods, limits and texts for the loader's step machines.
const BootLoaderEngineNamespace::EngineProfile& DownloaderProfile();

// "Error Code: #n  Description:..." (two blanks before "Description"): the code's own
// description unless one is given; an unknown code has an empty one.
std::string DownloaderErrorReport(int code, const std::string& description = {});
