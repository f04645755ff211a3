#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the file page lists of a folder: its sub-folders and its files of one extension,
// each sorted by name. Hidden entries (a leading ".") are left out.
struct FolderListing {
    bool readable = false;
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

FolderListing ListFolder(const std::string& folder, std::string_view extension);

// The part after the last "." of a name, when the name has one (else empty), compared with
// the extension without regard to case.
bool HasExtension(std::string_view name, std::string_view extension);

// A folder text with its trailing '/' ensured (an empty one stays empty).
std::string WithTrailingSlash(std::string folder);
// The parent of a folder ending with '/': "/a/b/" -> "/a/", "/" stays "/".
std::string ParentFolder(const std::string& folder);
// The folder as the page's title line shows it: beyond 90 characters its first 42, "..." and
// its last 42.
std::string ShortFolderText(const std::string& folder);
