/*
 * Reads and writes string values under one fixed key of the current user's settings store. The key
 * is opened anew for each call, so nothing stays open between calls.
 */
#include "model/document/RegistryStrings.h"

#include "platform/SettingsStore.h"

namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\ORVANE\\BRISCOUP\\";

} // namespace

int ReadRegistryString(const std::string& valueName, std::string& text)
{
    const platform::SettingsStore key(platform::SettingsHive::CurrentUser, kSettingsKey);
    const std::optional<std::string> value = key.ReadString(valueName);
    if (!value)
        return 0;
    text = *value;
    return 1;
}

int WriteRegistryString(const std::string& valueName, const std::string& text)
{
    platform::SettingsStore key(platform::SettingsHive::CurrentUser, kSettingsKey);
    // The store's success flag becomes the 1 or 0 the callers test.
    return key.WriteString(valueName, text) ? 1 : 0;
}
