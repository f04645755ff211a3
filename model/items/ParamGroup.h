#pragma once

#include "model/items/KeyedArray.h"
#include "model/items/ParamMember.h"

#include <memory>
#include <string>

class CParamGroup;

// The operations of a parameter group. Its key is the group's kind.
class IParamGroup : public IKeyed {
public:
    int GetKind() const { return GetKey(); }
    virtual int Count() const = 0;
    // Appends (no duplicate check; a member may be in several groups); answers its
    // index, -1 for a null member.
    virtual int Add(IParamMember* member) = 0;
    // First member with that key, null when none. Every parameter item's key is 0.
    virtual IParamMember* FindByKey(int key) const = 0;
    // Member at a 0-based index, null outside the range.
    virtual IParamMember* GetAt(int index) const = 0;
    // Takes out the first member with that key; answers its former index, -1 when none.
    virtual int RemoveByKey(int key) = 0;
    // Takes out the member at index (later ones move down); nothing outside the range.
    virtual void RemoveAt(int index) = 0;
    // Takes out every member of that page, keeping the others' order; answers how many are left.
    virtual int RemovePage(int page) = 0;
    // "[group name]<name>\n" and one "\t[member name]<Describe()>\n" per member.
    virtual std::string Dump() const = 0;
    // A new group "Selection" of the same kind with the members that apply to
    // the release; it shares the members with this group.
    virtual std::unique_ptr<CParamGroup> SelectByRelease(int release) const = 0;
    // A new group "Selection" with the members of that page, in order.
    virtual std::unique_ptr<CParamGroup> SelectByPage(int page) const = 0;
};

// A parameter group: members in insertion order, never owned. A reader model's
// member registry is one of these; the selections taken from it are others.
class CParamGroup : public IParamGroup {
public:
    CParamGroup(int kind, const char* name);

    int GetKey() const override { return m_kind; }
    const std::string& GetName() const { return m_name; }

    int Count() const override { return m_members.Count(); }
    int Add(IParamMember* member) override;
    IParamMember* FindByKey(int key) const override;
    IParamMember* GetAt(int index) const override;
    int RemoveByKey(int key) override;
    void RemoveAt(int index) override;
    int RemovePage(int page) override;
    std::string Dump() const override;
    std::unique_ptr<CParamGroup> SelectByRelease(int release) const override;
    std::unique_ptr<CParamGroup> SelectByPage(int page) const override;

private:
    template <class Pred>
    std::unique_ptr<CParamGroup> Select(Pred taken) const;

    CKeyedArray m_members;
    int m_kind;
    std::string m_name;
};
