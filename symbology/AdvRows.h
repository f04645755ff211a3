#pragma once

#include <string>

// Where an advanced format puts its rows of the settings list: the settings item of the
// format's tree node, or a test's recorder. Rows that do not exist ignore a state.
class IAdvRowSink {
public:
    virtual ~IAdvRowSink() = default;
    // Inserts a row at index row (at the end when beyond the last) with name and value.
    virtual void AddRow(int row, const std::string& name, const std::string& value) = 0;
    // 0 unchanged, 1 changed against the device, 2 not at the default.
    virtual void SetRowState(int row, int state) = 0;
};
