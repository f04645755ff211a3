/*
 * Checks the build's layering from a manifest of targets and from the files' own quoted includes.
 * ReadManifest turns the manifest lines into Target records, keeping only in-tree code sources.
 * FindLoops and CheckIncludes each build a Graph over the library targets only. FindLoops runs
 * Tarjan's algorithm over the link edges and reports one path per looping component. CheckIncludes
 * maps each header to the libraries owning it and each file to the targets that compile or carry
 * it, then accepts an include only when the user is an owner or reaches one through its link
 * closure.
 */
#include "tests/layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {
namespace {

// Consecutive separators give empty items ("a;;b" gives a, "", b), but a trailing separator adds
// none ("a;" gives only a). A non-empty line always yields at least one item, so the caller may
// take front().
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> items;
    std::stringstream in(line);
    std::string item;
    while (std::getline(in, item, ';'))
        items.push_back(item);
    return items;
}

// A folder without a trailing separator, so that its elements compare with a path's.
fs::path Folder(const fs::path& path)
{
    // A normalized "/r/" keeps an empty last element, so it is cut back to "/r"; otherwise
    // mismatch in IsBelow would never reach the folder's end.
    fs::path folder = path.lexically_normal();
    return folder.has_filename() ? folder : folder.parent_path();
}

bool IsBelow(const fs::path& path, const fs::path& folder)
{
    // An empty folder matches nothing; binary stays empty when the manifest has no "binary" line,
    // and then no source is excluded as generated. Elements are compared whole, so "/a/bc" is not
    // below "/a/b", while a path equal to the folder counts as below it.
    if (folder.empty())
        return false;
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

bool IsHeader(const fs::path& path)
{
    return path.extension() == ".h" || path.extension() == ".hpp";
}

bool IsCode(const fs::path& path)
{
    // Extensions are compared exactly and case-sensitively, so ".cxx" or ".H" files are not code.
    static const std::set<std::string> kinds = {".h", ".hpp", ".c", ".cc", ".cpp"};
    return kinds.count(path.extension().string()) != 0;
}

// The quoted includes of a file: (line number, name).
std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file)
{
    // Blanks are allowed before and after '#' and after "include", so "  #  include \"x.h\" // c"
    // yields x.h. Angle includes and lines with an unclosed quote are skipped. Every line is
    // counted from 1, so blank lines still move the number. A file that cannot be opened yields
    // nothing.
    std::vector<std::pair<int, std::string>> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#')
            continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0)
            continue;
        at = line.find_first_not_of(" \t", at + 7);
        if (at == std::string::npos || line[at] != '"')
            continue;
        const std::size_t end = line.find('"', at + 1);
        if (end != std::string::npos)
            found.emplace_back(number, line.substr(at + 1, end - at - 1));
    }
    return found;
}

fs::path Resolve(const fs::path& from, const std::string& name, const fs::path& root)
{
    // The includer's own folder wins over root. The error code keeps a failing status check from
    // throwing. An empty path means neither place has a regular file of that name.
    for (const fs::path& base : {from.parent_path(), root}) {
        const fs::path candidate = (base / name).lexically_normal();
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

// The set is ordered, so the names come sorted: {"b","a"} gives "a, b".
std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Only library targets become nodes. The stored pointers point into the caller's targets vector,
// which must stay unchanged while the Graph is used.
class Graph {
public:
    explicit Graph(const std::vector<Target>& targets)
    {
        // With duplicate library names, the later target replaces the earlier one.
        for (const Target& target : targets)
            if (target.library)
                libraries[target.name] = &target;
    }

    bool IsLibrary(const std::string& name) const { return libraries.count(name) != 0; }

    // The libraries a target links, directly or through others.
    std::set<std::string> Closure(const Target& target) const
    {
        // Iterative depth-first search. Names of no library (system or imported ones) are dropped,
        // and seen both removes duplicates and ends the search on loops. The target itself is
        // included only if a loop leads back to it. With app linking upper and upper linking
        // lower, the closure is {upper, lower}.
        std::set<std::string> seen;
        std::vector<std::string> next = target.links;
        while (!next.empty()) {
            const std::string name = next.back();
            next.pop_back();
            const auto it = libraries.find(name);
            if (it == libraries.end() || !seen.insert(name).second)
                continue;
            next.insert(next.end(), it->second->links.begin(), it->second->links.end());
        }
        return seen;
    }

    std::vector<std::string> Links(const std::string& name) const
    {
        std::vector<std::string> out;
        // at() throws for a name that is no library, so this is only called with library names.
        // Non-library links such as Threads::Threads are filtered out.
        for (const std::string& link : libraries.at(name)->links)
            if (IsLibrary(link))
                out.push_back(link);
        return out;
    }

    std::map<std::string, const Target*> libraries;
};

} // namespace

bool ReadManifest(std::istream& in, const fs::path& treeRoot, std::vector<Target>& targets, std::string& why)
{
    // binary and folder carry state across lines. folder is reset at each "target" line, so one
    // target's "dir" never applies to the next target.
    const fs::path root = Folder(treeRoot);
    targets.clear();
    fs::path binary;
    fs::path folder;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        const std::vector<std::string> items = Split(line);
        const std::string& key = items.front();
        const std::vector<std::string> rest(items.begin() + 1, items.end());
        if (key == "binary" && rest.size() == 1) {
            binary = Folder(rest[0]);
        } else if (key == "target" && rest.size() == 2) {
            Target target;
            target.name = rest[0];
            // STATIC_LIBRARY and SHARED_LIBRARY count as libraries, EXECUTABLE does not.
            // "target;a" has only one field, so it falls through to the refusal below.
            target.library = rest[1].ends_with("_LIBRARY");
            targets.push_back(target);
            folder.clear();
        } else if (targets.empty() && (key == "dir" || key == "sources" || key == "links")) {
            why = "line " + std::to_string(number) + ": \"" + key + "\" before any target";
            return false;
        } else if (key == "dir" && rest.size() <= 1) {
            folder = rest.empty() ? fs::path() : fs::path(rest[0]);
        } else if (key == "sources") {
            for (const std::string& item : rest) {
                if (item.empty())
                    continue;
                // With folder /r/lower, Lower.cpp becomes /r/lower/Lower.cpp and is kept, while
                // /r/build/gen.cpp is dropped because it lies below binary.
                fs::path source = fs::path(item).is_absolute() ? fs::path(item) : folder / item;
                source = source.lexically_normal();
                if (IsBelow(source, root) && !IsBelow(source, binary) && IsCode(source))
                    targets.back().sources.push_back(source);
            }
        } else if (key == "links") {
            // Links named from another folder than the target's come framed in "::@" marks.
            for (const std::string& item : rest)
                if (!item.empty() && !item.starts_with("::@"))
                    targets.back().links.push_back(item);
        } else {
            // Unknown keys, "binary" without exactly one value and "target" without exactly two
            // values all end here.
            why = "line " + std::to_string(number) + " is no manifest line: " + line;
            return false;
        }
    }
    return true;
}

std::vector<std::string> FindLoops(const std::vector<Target>& targets)
{
    const Graph graph(targets);
    // Strongly connected components (Tarjan); each one of more than a library, or of one that
    // links itself, is a loop.
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int counter = 0;
    // index holds the discovery order; low holds the smallest index reachable from the name while
    // it is still on the stack.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        index[name] = low[name] = counter++;
        stack.push_back(name);
        onStack.insert(name);
        for (const std::string& next : graph.Links(name)) {
            if (!index.count(next)) {
                visit(next);
                low[name] = std::min(low[name], low[next]);
            } else if (onStack.count(next)) {
                // A link to a node that is finished and already off the stack belongs to an
                // earlier component and is ignored.
                low[name] = std::min(low[name], index[next]);
            }
        }
        // The name is the root of a component, so everything above it on the stack, itself
        // included, is popped as that component.
        if (low[name] == index[name]) {
            std::vector<std::string> component;
            std::string member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack.erase(member);
                component.push_back(member);
            } while (member != name);
            components.push_back(component);
        }
    };
    // The map iterates in name order, so discovery order and results do not depend on manifest
    // order.
    for (const auto& [name, target] : graph.libraries)
        if (!index.count(name))
            visit(name);

    std::vector<std::string> loops;
    for (const std::vector<std::string>& component : components) {
        const std::set<std::string> members(component.begin(), component.end());
        // start is the alphabetically first member. For a single library, the self-link test
        // decides whether it loops, so "e" linking "e" reports as "e -> e".
        const std::string& start = *members.begin();
        const std::vector<std::string> startLinks = graph.Links(start);
        const bool selfLink = std::find(startLinks.begin(), startLinks.end(), start) != startLinks.end();
        if (members.size() < 2 && !selfLink)
            continue;
        // One way round: from the first member through the component back to it.
        std::vector<std::string> path = {start};
        std::set<std::string> visited = {start};
        // Depth-first search inside the component. visited keeps each member on the path at most
        // once, and the path ends on the first link back to start. With a->b, b->c and c->{a,b},
        // this gives a, b, c.
        std::function<bool(const std::string&)> walk = [&](const std::string& name) {
            for (const std::string& next : graph.Links(name)) {
                if (next == start)
                    return true;
                if (members.count(next) && visited.insert(next).second) {
                    path.push_back(next);
                    if (walk(next))
                        return true;
                    path.pop_back();
                }
            }
            return false;
        };
        walk(start);
        std::string text;
        for (const std::string& name : path)
            text += name + " -> ";
        loops.push_back(text + start);
    }
    // Sorting fixes the report order regardless of the order of traversal.
    std::sort(loops.begin(), loops.end());
    return loops;
}

IncludeReport CheckIncludes(const std::vector<Target>& targets, const fs::path& treeRoot)
{
    // Both maps and lookups use normalized absolute paths, so a header found by Resolve compares
    // equal to the manifest's sources.
    const fs::path root = Folder(treeRoot);
    const Graph graph(targets);
    // The libraries compiling a source in each folder and of each name (folder and name without
    // its extension), and those that list a header among their sources.
    std::map<fs::path, std::set<std::string>> folderLibraries;
    std::map<fs::path, std::set<std::string>> stemLibraries;
    std::map<fs::path, std::set<std::string>> listingLibraries;
    // Only library sources decide ownership. A header an executable lists (app/Local.h) belongs to
    // nobody, so includes of it are never judged.
    for (const Target& target : targets) {
        if (!target.library)
            continue;
        for (const fs::path& source : target.sources) {
            if (IsHeader(source)) {
                listingLibraries[source].insert(target.name);
                continue;
            }
            folderLibraries[source.parent_path()].insert(target.name);
            // /r/lower/Sneak.cpp is recorded under folder /r/lower and under stem /r/lower/Sneak.
            stemLibraries[fs::path(source).replace_extension()].insert(target.name);
        }
    }
    // A header belongs to the libraries that list it, and to those built from the source of its
    // name or, when none is, to every library compiling a source in its folder.
    const auto headerLibraries = [&](const fs::path& header) {
        std::set<std::string> libraries;
        if (const auto listed = listingLibraries.find(header); listed != listingLibraries.end())
            libraries = listed->second;
        // The stem match replaces the folder fallback: Lower.h belongs to lower through Lower.cpp.
        // A header with no same-named source belongs to every library compiling a source in its
        // folder.
        const auto byStem = stemLibraries.find(fs::path(header).replace_extension());
        const auto byFolder = folderLibraries.find(header.parent_path());
        if (byStem != stemLibraries.end())
            libraries.insert(byStem->second.begin(), byStem->second.end());
        else if (byFolder != folderLibraries.end())
            libraries.insert(byFolder->second.begin(), byFolder->second.end());
        return libraries;
    };

    // Who compiles or carries each file: the targets it is a source of, and the libraries a
    // header of their folders belongs to.
    std::map<fs::path, std::set<const Target*>> users;
    // Executables appear here only through their own sources.
    for (const Target& target : targets)
        for (const fs::path& source : target.sources)
            users[source].insert(&target);
    // Only the library folders themselves are scanned, not their subfolders. An unreadable folder
    // yields no entries because of the error code. at() cannot throw here, since headerLibraries
    // only returns names inserted from library targets.
    for (const auto& [folder, libraries] : folderLibraries) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const fs::path header = entry.path().lexically_normal();
            if (entry.is_regular_file() && IsHeader(header))
                for (const std::string& library : headerLibraries(header))
                    users[header].insert(graph.libraries.at(library));
        }
    }

    std::map<const Target*, std::set<std::string>> closures;
    for (const Target& target : targets)
        closures[&target] = graph.Closure(target);

    IncludeReport report;
    // users is keyed by path, so files are read and listed in sorted path order, each once.
    for (const auto& [file, fileUsers] : users) {
        const std::string shown = file.lexically_relative(root).string();
        report.filesRead.push_back(shown);
        for (const auto& [line, name] : QuotedIncludes(file)) {
            const fs::path header = Resolve(file, name, root);
            // Includes that resolve to nothing, or to a header of no library, are skipped.
            const std::set<std::string> of = header.empty() ? std::set<std::string>() : headerLibraries(header);
            if (of.empty())
                continue;
            // Each user is judged separately, so a file compiled by two targets can be reported
            // twice. tool links only lower, so its include of upper/Upper.h, owned by {upper},
            // fails both tests and is reported.
            for (const Target* user : fileUsers) {
                const std::set<std::string>& reach = closures.at(user);
                const bool allowed = of.count(user->name) != 0 ||
                                     std::any_of(of.begin(), of.end(), [&](const std::string& o) { return reach.count(o); });
                if (!allowed)
                    report.findings.push_back(shown + ":" + std::to_string(line) + ": #include \"" + name + "\" is of " +
                                              Joined(of) + ", which " + user->name + " does not link");
            }
        }
    }
    return report;
}

} // namespace layers
