#pragma once

#include "model/readers/ReaderFactory.h"

#include <span>

// The device types the factory builds and the classes that model them: the reader catalogue's
// class table.
std::span<const ReaderClassRow> ReaderCatalogue();

// Makes the catalogue the factory's class table; the program calls it once at start-up.
void InstallReaderCatalogue();
