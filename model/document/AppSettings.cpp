/*
 * Holds the program's single AppSettings, built with its default values on the first call.
 */
#include "model/document/AppSettings.h"

AppSettings& GetAppSettings()
{
    static AppSettings settings;
    return settings;
}
