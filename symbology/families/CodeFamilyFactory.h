#pragma once

#include "symbology/families/CodeFamily.h"

#include <memory>

// A new family object of the catalogue's kind; Empty for a kind outside the catalogue.
std::unique_ptr<CCodeFamily> CreateCodeFamily(EFamily family);
