/*
 * Writes a Code element numbered by the slot, holding the shared family key and then a child with
 * the family's own name.
 */
#include "symbology/families/CodablockAFamily.h"

#include "model/items/ConfigSender.h"
#include "symbology/families/CodeSelectionSlot.h"

void CCodablockAFamily::WriteXml(IConfigSender& writer)
{
    writer.XmlOpenTagAttrInt("Code", "Number", m_slot);
    writer.XmlOpenTag("CodeFamily");
    writer.XmlText(m_xmlKey);
    writer.XmlCloseTag("CodeFamily");
    writer.XmlOpenTag(CCodeSelectionSlot::kFamilyNameKey);
    writer.XmlText(m_name);
    writer.XmlCloseTag(CCodeSelectionSlot::kFamilyNameKey);
    writer.XmlCloseTag("Code");
}
