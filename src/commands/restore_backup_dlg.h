#pragma once

// Restore Backup: the dated copies of the person's files, the newest first,
// each with its date and how many bills and payments it holds. Restore asks
// first, then puts the chosen copy's files back as one change that Undo
// takes back.

#include <vector>

#include "bills/bill_context.h"
#include "core/backup_folder.h"
#include "framework/dialog.h"

namespace vendriks {

class CRestoreBackupDlg : public fw::Dialog {
public:
    // copies: the copies to offer, as the person's session lists them.
    CRestoreBackupDlg(BillContext& context, std::vector<BackupCopy> copies, QWidget* owner);

    // The words of a copy's date in the list and in the question.
    static std::string DateText(const BackupCopy& copy, bool longForm);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    BillContext& context_;
    std::vector<BackupCopy> copies_;
};

}  // namespace vendriks
