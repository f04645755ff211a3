/*
 * Builds a group from its catalogue row, looked up once per field, or from a name and key its
 * model supplies.
 */
#include "model/items/ConfigGroup.h"

#include "model/items/ConfigGroupCatalogue.h"

CConfigGroup::CConfigGroup(int code)
    : m_name(GetConfigGroupRow(code).name)
    , m_xmlKey(GetConfigGroupRow(code).xmlKey)
    , m_code(code)
{
}

CConfigGroup::CConfigGroup(int code, const char* name, const char* xmlKey)
    : m_name(name)
    , m_xmlKey(xmlKey)
    , m_code(code)
{
}
