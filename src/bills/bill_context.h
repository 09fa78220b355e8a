#pragma once

// What the bill dialogs and the windows of one bill work on: the person's
// bills, the person's files, and the way to tell a store write that failed.
// The main window provides it; a dialog sees nothing else of it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bills/bill.h"
#include "bills/bill_table.h"
#include "core/user_files.h"

namespace vendriks {

class BillContext {
public:
    // Every change of the rows goes through the table, which tells the list,
    // the totals and the command states.
    virtual BillTable& Table() = 0;
    // The files of the person logged in; none before the first login.
    virtual const std::optional<UserFiles>& Files() const = 0;
    // Whether dates are written with the day of the week.
    virtual bool IsShowDay() const = 0;
    // Deselects whatever row is selected.
    virtual void DeselectAllBills() = 0;
    // Tells the person which store could not be written and why; the
    // command that wrote it changed nothing.
    virtual void ReportStoreFailure(const std::vector<std::filesystem::path>& stores) = 0;

    // A text of the selected bill; empty when none is selected.
    std::string SelectedText(int column) { return Table().GetSelectedBillText(column); }
    std::string SelectedName() { return SelectedText(kNameColumn); }

protected:
    ~BillContext() = default;
};

}  // namespace vendriks
