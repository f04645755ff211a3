#pragma once

#include <string>

// The main program's settings key, "SOFTWARE\ORVANE\BRISCOUP\" of the current user, read at
// start and written at exit by the application.

// Reads a string value into text; 1 on success, 0 when the key or value cannot be read
// (text is then unchanged).
int ReadRegistryString(const std::string& valueName, std::string& text);

// Stores text as a string value; 1 on success, 0 otherwise.
int WriteRegistryString(const std::string& valueName, const std::string& text);
