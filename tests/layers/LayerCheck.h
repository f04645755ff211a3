#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

// The one-way rule of the build: a file includes only headers of the libraries its target is
// made of or links, directly or through the libraries those link; and no library links itself
// round a loop. What the targets are made of and link comes from the manifest the build writes
// (q_write_layer_manifest); the includes from the files themselves.
namespace layers {

// One target of the build.
struct Target {
    std::string name;
    bool library = false;
    // Absolute; sources outside the tree (generated ones) are dropped when the manifest is read.
    std::vector<std::filesystem::path> sources;
    // Names as the build lists them; those of no target of the manifest (system and imported
    // libraries) play no part.
    std::vector<std::string> links;
};

// Reads a manifest of "target;NAME;TYPE", "dir;FOLDER", "sources;..." and "links;..." lines.
// Relative sources are taken in the target's folder; only sources below root are kept. False,
// with why, when a line is not of these kinds or a record is cut short.
bool ReadManifest(std::istream& in, const std::filesystem::path& root, std::vector<Target>& targets,
                  std::string& why);

// Each loop of libraries linking each other, as "a -> b -> a"; empty when they form none.
std::vector<std::string> FindLoops(const std::vector<Target>& targets);

struct IncludeReport {
    // "file:line: #include "header" is of LIBRARY, which TARGET does not link", file relative
    // to root.
    std::vector<std::string> findings;
    // The files read (relative to root), so a caller can see the check reached them.
    std::vector<std::string> filesRead;
};

// Checks every quoted include of every target's sources and of the headers in its libraries'
// folders. An include is looked up beside the including file, then below root; a header that
// does not exist there, or lies in a folder of no library, is not judged. A header belongs to
// the libraries that list it among their sources, and to those built from the source of its name
// (Foo.cpp for Foo.h) or, where none is, to every library compiling a source in its folder.
IncludeReport CheckIncludes(const std::vector<Target>& targets, const std::filesystem::path& root);

} // namespace layers
