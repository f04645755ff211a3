#pragma once

#include "link/ConfigTransfer.h"
#include "model/items/ParamItem.h"
#include "tests/link/WrittenXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemtest {

// What an item appends to a transfer, collected as remote text (no port, no pause).
inline std::string CommandOf(CParamItem& item, int changedOnly = 0)
{
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer sender(log, sheet);
    sender.SetMode(TransferMode::RemoteCollect, 1);
    item.AppendCommand(sender, changedOnly);
    return sender.GetRemoteText();
}

// The element an item writes into a configuration file.
using test::XmlOf;

// The text between an element's tags as XmlOf wrote it ("<K>\n" text "</K>\n").
inline std::string ElementText(const std::string& xml)
{
    const auto open = xml.find(">\n");
    const auto close = xml.rfind("</");
    if (open == std::string::npos || close == std::string::npos || close < open + 2)
        return {};
    return xml.substr(open + 2, close - open - 2);
}

inline std::string Current(const CParamItem& item)
{
    std::string text;
    item.FormatCurrent(text);
    return text;
}

} // namespace itemtest
