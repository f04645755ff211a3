/*
 * Holds members it does not own in a keyed array and casts them back to IParamMember on the way
 * out. RemovePage, Dump and the two selections walk the members by index. Select copies the
 * pointers of matching members into a new group, so those members then sit in both groups.
 */
#include "model/items/ParamGroup.h"

namespace {

// Only IParamMember objects are ever added to a group's array.
IParamMember* AsMember(IKeyed* element)
{
    return static_cast<IParamMember*>(element);
}

// A bound of -1 leaves that side open. Example: minimum 3 and maximum -1 take release 5 but not
// release 2.
bool AppliesToRelease(const IParamMember& member, int release)
{
    const int highest = member.GetMaxRelease();
    const int lowest = member.GetMinRelease();
    if (highest != -1 && highest < release)
        return false;
    if (lowest != -1 && lowest > release)
        return false;
    return true;
}

} // namespace

CParamGroup::CParamGroup(int kind, const char* name)
    : m_kind(kind)
    , m_name(name ? name : "")
{
}

int CParamGroup::Add(IParamMember* member)
{
    // A null member could never answer its key or page.
    if (!member)
        return -1;
    return m_members.Add(member);
}

IParamMember* CParamGroup::FindByKey(int key) const
{
    return AsMember(m_members.FindByKey(key));
}

IParamMember* CParamGroup::GetAt(int index) const
{
    return AsMember(m_members.GetAt(index));
}

int CParamGroup::RemoveByKey(int key)
{
    return m_members.RemoveByKey(key);
}

void CParamGroup::RemoveAt(int index)
{
    m_members.RemoveAt(index);
}

int CParamGroup::RemovePage(int page)
{
    // Walking backwards keeps the indexes of members not yet visited unchanged as others are
    // removed.
    for (int i = Count() - 1; i >= 0; --i) {
        if (GetAt(i)->GetPageId() == page)
            m_members.RemoveAt(i);
    }
    return Count();
}

std::string CParamGroup::Dump() const
{
    std::string text = "[group name]" + m_name + "\n";
    for (int i = 0; i < Count(); ++i)
        text += "\t[member name]" + GetAt(i)->Describe() + "\n";
    return text;
}

template <class Pred>
std::unique_ptr<CParamGroup> CParamGroup::Select(Pred taken) const
{
    // The selection keeps this group's kind and is owned by the caller.
    auto selection = std::make_unique<CParamGroup>(m_kind, "Selection");
    for (int i = 0; i < Count(); ++i) {
        IParamMember* member = GetAt(i);
        if (taken(*member))
            selection->Add(member);
    }
    return selection;
}

std::unique_ptr<CParamGroup> CParamGroup::SelectByRelease(int release) const
{
    return Select([release](const IParamMember& m) { return AppliesToRelease(m, release); });
}

std::unique_ptr<CParamGroup> CParamGroup::SelectByPage(int page) const
{
    return Select([page](const IParamMember& m) { return m.GetPageId() == page; });
}
