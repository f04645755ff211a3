#pragma once

#include "model/items/ParamItem.h"

// A numeric item that can also hold no value: 2048 and 4096 stand for "UNDEFINED". The
// sentinel choice says which of them entering "UNDEFINED" stores (0: 2048, 1: 4096).
class CUndefParamItem : public CParamItem {
public:
    static constexpr int kUndefined2048 = 2048;
    static constexpr int kUndefined4096 = 4096;
    static constexpr const char* kUndefinedText = "UNDEFINED";

    CUndefParamItem() = default;

    // "UNDEFINED" for a sentinel, else the number; while an element is written the number
    // itself, so that a saved sentinel reads back as the same value.
    void FormatCurrent(std::string& out) const override;
    void FormatDevice(std::string& out) const override;
    void FormatDefault(std::string& out) const override;
    // The number, or "UNDEFINED" for the chosen sentinel; otherwise as a store would take it.
    void SetFromText(const std::string& text) override;
    // Always an edit box: "UNDEFINED" stores the chosen sentinel, anything else must be a
    // number within the range that the value kind can carry (errors 2 and 1).
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;

    void CopyFrom(const CUndefParamItem& other);

    void SetSentinelChoice(int choice) { m_sentinelChoice = choice; }
    int GetSentinelChoice() const { return m_sentinelChoice; }
    int GetSentinel() const { return m_sentinelChoice ? kUndefined4096 : kUndefined2048; }
    static bool IsUndefined(int value) { return value == kUndefined2048 || value == kUndefined4096; }

private:
    void FormatScalar(std::string& out, int value) const;

    int m_sentinelChoice = 0;
};
