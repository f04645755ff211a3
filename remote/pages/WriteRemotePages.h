#pragma once

// Gives the write-to-remote wizard its pages: location, properties, summary, web and intranet
// sending, each in its send mode. The program calls it once at start-up.
void InstallWriteRemotePages();
