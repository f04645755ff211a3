/*
 * Lists a folder for the file page with std::filesystem and handles the text of folder paths.
 * ListFolder sorts the entries into sub-folders and into files that HasExtension accepts. The path
 * helpers expect folders written with '/', and ParentFolder expects the trailing '/' that
 * WithTrailingSlash adds.
 */
#include "remote/wizard/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool HasExtension(std::string_view name, std::string_view extension)
{
    // Only the last dot counts: in "a.tar.XML" the tail is "XML". A name ending in "." has an
    // empty tail, which never matches.
    const std::size_t dot = name.rfind('.');
    // An empty extension matches nothing, so the file list then stays empty.
    if (dot == std::string_view::npos || extension.empty())
        return false;
    const std::string_view tail = name.substr(dot + 1);
    return tail.size() == extension.size() &&
           std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

FolderListing ListFolder(const std::string& folder, std::string_view extension)
{
    FolderListing listing;
    std::error_code error;
    // The error-code form means a missing or unreadable folder returns readable false instead of
    // throwing.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return listing;
    listing.readable = true;
    // An error while walking stops the loop but keeps the entries found so far, and readable stays
    // true.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // kindError is not checked: a failed query reads as false, so that entry is left out of
        // both lists.
        std::error_code kindError;
        if (it->is_directory(kindError))
            listing.folders.push_back(name);
        else if (HasExtension(name, extension) && it->is_regular_file(kindError))
            listing.files.push_back(name);
    }
    // The sort is byte-wise, so upper-case names come first: "Zeta" sorts before "alpha".
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ParentFolder(const std::string& folder)
{
    // "" and "/" come back unchanged.
    if (folder.size() <= 1)
        return folder;
    // The last character is dropped on the assumption that it is the trailing '/'. "/a/b/" trims
    // to "/a/b", the slash is at 2, and the result is "/a/". "abc/" has no slash left and gives
    // "/".
    const std::string trimmed = folder.substr(0, folder.size() - 1);
    const std::size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? std::string("/") : trimmed.substr(0, slash + 1);
}

std::string ShortFolderText(const std::string& folder)
{
    // A 100-character folder shows as 42 + 3 + 42 = 87 characters.
    if (folder.size() <= 90)
        return folder;
    return folder.substr(0, 42) + "..." + folder.substr(folder.size() - 42);
}
