/*
 * Runs the webservice simulator with its request log in a temporary file, takes the port from its
 * first line and reads the log back as lines.
 */
#include "tests/support/WebServiceProcess.h"

#include "platform/TempDir.h"
#include "tests/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace test {

WebServiceProcess::WebServiceProcess(const std::vector<std::string>& options)
{
    // Only the file's name is needed: the descriptor is closed and the simulator gets the path
    // through --log.
    const int fd = platform::CreateTempFile("webservice-log", "", log_);
    if (fd >= 0)
        close(fd);
    std::vector<std::string> all{"--log", log_};
    all.insert(all.end(), options.begin(), options.end());
    process_ = std::make_unique<SimProcess>("webservice", all);
}

WebServiceProcess::~WebServiceProcess()
{
    // The process is stopped before its log file is removed.
    process_.reset();
    if (!log_.empty())
        std::remove(log_.c_str());
}

int WebServiceProcess::Port() const
{
    return Ok() ? std::atoi(process_->FirstLine().c_str()) : 0;
}

std::vector<std::string> WebServiceProcess::Requests() const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadText(log_));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace test
