#pragma once

#include "model/items/KeyedArray.h"

// One configuration group a reader model offers: its code, the display name and
// XML key of its catalogue row, and whether a write sends all its items.
class CConfigGroup : public IKeyed {
public:
    // Name and key come from the catalogue row of code (empty for an unknown code).
    explicit CConfigGroup(int code);
    // A group the catalogue has no row for, named by its model.
    CConfigGroup(int code, const char* name, const char* xmlKey);

    // The group code.
    int GetKey() const override { return m_code; }
    // Full-send flag: 0 a write sends only the items that differ from their
    // defaults, 1 it sends all of them.
    virtual int GetState() const { return m_fullSend; }
    virtual void SetState(int flag) { m_fullSend = flag; }
    virtual const char* GetName() const { return m_name; }
    virtual const char* GetXmlKey() const { return m_xmlKey; }

private:
    int m_fullSend = 0;
    const char* m_name;
    const char* m_xmlKey;
    int m_code;
};
