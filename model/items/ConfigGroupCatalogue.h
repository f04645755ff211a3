#pragma once

// The configuration-group catalogue: one row per group code 0 to 89 with the
// group's title (captions), display name and XML key. Rows without content hold
// three empty texts.
struct ConfigGroupRow {
    const char* title;
    const char* name;
    const char* xmlKey;
};

// Row of a group code; the empty row for a code outside 0 to 89.
const ConfigGroupRow& GetConfigGroupRow(int code);

// Title of a group code ("READING PARAMETERS"); empty outside 0 to 89.
const char* GetConfigGroupTitle(int code);
