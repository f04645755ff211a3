#pragma once

#include <string>
#include <string_view>

// Whether a file fetched from the upgrade server may replace the installed one. The main
// program's data-file upgrade and the on-line upgrade utility both go by it, so a download
// one of them refuses the other refuses too.
namespace datafilecheck {

// Why the downloaded bytes of the file name are refused ("" when they are fit), judged by
// what its kind allows:
// - every file: not empty;
// - a text file (.cfg, .ini, .txt, .xml): no NUL byte;
// - a settings file (.cfg): reads as settings (a section before anything but blank lines and
//   comments), and a [VERSION] "Version" it states is the one the server announced;
//   "Devices.cfg" and "Remoting.cfg", whose versions the main program compares, must state it;
// - "Devices.cfg": lists devices.
// Names compare without regard to case. Files of other kinds (programs, help) are judged
// by their length only.
std::string Refusal(std::string_view name, std::string_view content, int announcedVersion);

} // namespace datafilecheck
