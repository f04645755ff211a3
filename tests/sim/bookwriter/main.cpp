// Another program adding contacts to the address book through the Mardock library, as a
// second installation of the main program would: for trying writers at the same time.
#include "engines/addressbook/AddressBook.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Printed to standard output for --help, and to standard error with status 2 when options fail to
// parse.
constexpr const char* kUsage =
    "usage: bookwriter --book PATH [--prefix TEXT] [--count N] [--go]\n"
    "\n"
    "Adds N contacts to the address book at PATH through the Mardock library, each with its\n"
    "own object as another program would. Prints \"ready\" as the first line of its output,\n"
    "then waits for a line on its standard input (or its end) before it loads the book, so\n"
    "several writers started one after another can begin at the same moment; --go starts\n"
    "at once.\n"
    "\n"
    "Options:\n"
    "  --book PATH    the book (\"AddressBook.adb\"); created when missing\n"
    "  --prefix TEXT  contact i is named TEXT followed by i, from 1 (default: \"W\")\n"
    "  --count N      how many contacts to add (default 300)\n"
    "  --go           do not wait for a line before starting\n"
    "  --help         this text\n"
    "\n"
    "Rules:\n"
    "  - One AddressBook object loads the book and adds every contact, one AddContact each;\n"
    "    the name's contact also carries TEXT in its company field.\n"
    "  - At the end it prints \"added A refused R\" (R counts failed adds, and all N when\n"
    "    the book cannot be loaded) and ends with status 0 when R is 0, else 1; 2 for bad\n"
    "    options.\n";

struct Options {
    std::string book;
    std::string prefix = "W";
    // Default 300; Parse only accepts values from 0 to 100000.
    long count = 300;
    bool go = false;
};

// Every option except --go takes the next argument as its value, and a later repeat overwrites an
// earlier one. It returns false for an unknown option, a missing value or a bad count, and also
// when --book was never given.
bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--go") {
            options.go = true;
            continue;
        }
        // An option needing a value was the last argument.
        if (i + 1 >= argc)
            return false;
        // The index moves past the value so the loop does not read it as an option.
        const std::string value = argv[++i];
        if (arg == "--book") {
            options.book = value;
        } else if (arg == "--prefix") {
            options.prefix = value;
        } else if (arg == "--count") {
            char* end = nullptr;
            // The whole text must be decimal digits for end to reach the terminator. An overflow
            // clamps to LONG_MAX and then fails the 100000 bound.
            options.count = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || options.count < 0 || options.count > 100000)
                return false;
        } else {
            return false;
        }
    }
    return !options.book.empty();
}

} // namespace

int main(int argc, char** argv)
{
    // --help anywhere wins, even among options Parse would refuse, because it is checked first.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Whoever started it may stop reading after "ready": the status still tells the outcome.
    std::signal(SIGPIPE, SIG_IGN);
    // Flushed at once so a parent reading a pipe sees "ready" before this process blocks on
    // standard input.
    std::printf("ready\n");
    std::fflush(stdout);
    if (!options.go) {
        std::string line;
        // Any line, or end of input, releases the writer; the line's content is ignored.
        std::getline(std::cin, line);
    }

    long added = 0;
    AddressBook book;
    // Load must return 1; otherwise no contact is tried and all of count are refused.
    if (book.Load(options.book.c_str()) == 1) {
        for (long i = 1; i <= options.count; ++i) {
            Contact contact;
            // Names run prefix then i from 1: prefix W and count 3 give W1, W2, W3.
            contact.SetName((options.prefix + std::to_string(i)).c_str());
            contact.SetCompany(options.prefix.c_str());
            unsigned index = 0;
            if (book.AddContact(index, &contact) == 1)
                ++added;
        }
    }
    // With count 300 and 298 added, this reports refused 2 and exits with status 1.
    const long refused = options.count - added;
    std::printf("added %ld refused %ld\n", added, refused);
    return refused == 0 ? 0 : 1;
}
