#pragma once

#include "link/ConfigTransfer.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The text a writer of configuration files (an item, a format: anything with
// WriteXml(CConfigTransfer&)) puts into a file of its own.
template <class Source>
std::string XmlOf(Source& source)
{
    std::string path;
    const int fd = platform::CreateTempFile("testxml", ".xml", path);
    EXPECT_GE(fd, 0);
    if (fd >= 0)
        ::close(fd);
    std::string text;
    {
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer writer(log, sheet);
        writer.SetMode(TransferMode::XmlFile, 1);
        EXPECT_TRUE(writer.OpenXmlFile(path));
        source.WriteXml(writer);
        EXPECT_TRUE(writer.CloseXmlFile());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    std::filesystem::remove(path);
    return text;
}

} // namespace test
