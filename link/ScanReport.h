#pragma once

#include "link/PortScan.h"

#include <cstddef>
#include <string>
#include <vector>

// What the windows that scan for a reader tell the user when the scan cannot find one.

// Why the device database at path cannot identify a reader (missing, unreadable, or listing
// no answer), naming the file; empty when it lists knownAnswers > 0 answers.
std::string DeviceDatabaseProblem(const std::string& path, std::size_t knownAnswers);

// The ports a scan with these options tries, in order: the quick try's port (when it makes
// one), then the ports of the full scan.
std::vector<int> ScannedPorts(const ScanOptions& options, int quickPort);

// The end of a scan without a match: the ports it could not open and why (held by another
// program, gone, refused); which ports answered and what (as heard), that the device database
// lists no such reader and that Lumbrel adds it; or, when nothing answered on the ports it
// opened, that nothing did there and where the port map is.
std::string NoReaderFoundText(const ScanFindings& findings, const std::vector<int>& scannedPorts,
                              const std::string& databasePath);
