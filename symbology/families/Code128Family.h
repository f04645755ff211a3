#pragma once

#include "symbology/families/CodeFamily.h"

// Code 128 with code lengths: members (multiple choice), the GS-before-code option on the
// readers that have it, GS substitution and its character on the readers that show them, and
// lengths that apply while "Code 128 Standard" or "EAN 128" is chosen.
class CCode128Family : public CCodeFamily {
public:
    CCode128Family();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void OnMembersChanged(ui::IDialogControls& dialog) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

    CParamItem& GsSubstitution() { return m_gsSubstitution; }
    CParamItem& GsCharacter() { return m_gsCharacter; }
    // The GS parameters take part in the dialog, the summary and the XML.
    bool GsVisible() const;
    // Their commands are sent.
    bool GsSent() const;

protected:
    CCode128Family(EFamily family, bool withLengths);

    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
    std::vector<CParamItem*> ExtraParams() override { return {&m_gsSubstitution, &m_gsCharacter}; }

private:
    bool HasFamilyOptions() const;
    // "Code 128 Standard" or "EAN 128" is chosen: the lengths apply.
    bool LengthsApply() const;

    bool m_withLengths;
    CParamItem m_gsSubstitution;
    CParamItem m_gsCharacter;
};

// Code 128 on the readers without code lengths.
class CCode128NoLengthFamily : public CCode128Family {
public:
    CCode128NoLengthFamily();
};
