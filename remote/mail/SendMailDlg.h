#pragma once

#include "ui/qt/TableDialog.h"

#include <string>

// "Send Mail To...": picks the recipient among the address book's e-mail addresses
// (or takes a typed one) and hands the message to the mail program. The caller sets
// either an attachment (the configuration file) or a subject (this installation's
// address) first.
class CSendMailDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 406 };
    static constexpr int kSendTo = 1579;
    static constexpr int kCc = 1541;
    static constexpr int kText = 1611;

    static const ui::DialogTemplate& Template();

    // Where the configuration to mail is written: "cfg.xml" in a new private folder,
    // which stays until the program ends (the mail program may read it only when the
    // user sends). Empty when no folder could be made.
    static std::string NewAttachmentPath();

    explicit CSendMailDlg(QWidget* parent = nullptr);

    void SetAttachment(const std::string& path) { attachment = path; }
    void SetSubject(const std::string& text) { subject = text; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string attachment;
    std::string subject;
};
