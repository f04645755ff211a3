#pragma once

#include "link/ConfigTransfer.h"
#include "platform/TempDir.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The text the writes put into a configuration file of their own (a dry run: nothing
// reaches a port).
inline std::string XmlWrittenBy(const std::function<void(CConfigTransfer&)>& writes)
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
        writes(writer);
        EXPECT_TRUE(writer.CloseXmlFile());
        text = ReadText(path);
    }
    std::filesystem::remove(path);
    return text;
}

// What one writer of configuration files (an item, a format, a slot: anything with
// WriteXml(CConfigTransfer&)) puts into a file.
template <class Source>
std::string XmlOf(Source& source)
{
    return XmlWrittenBy([&source](CConfigTransfer& writer) { source.WriteXml(writer); });
}

} // namespace test
