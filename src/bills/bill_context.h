#pragma once

// What the bill dialogs and the windows of one bill work on: the person's
// commands, and the way to tell a change that a file refused. The main window
// provides it; a dialog sees nothing else of it.

#include <optional>
#include <string>

#include "bills/bill.h"
#include "bills/bill_table.h"
#include "core/user_files.h"
#include "bills/bill_commands.h"

namespace vendriks {

// What a command that a file refused had been working on, for the end of
// its message.
enum class ChangeScope {
    kBill,   // one bill: it is as it was before
    kBills,  // the list: the bills and their files are as they were before
};

class BillContext {
public:
    // Every change of the rows and files goes through the person's
    // commands; the table tells the list, the totals and the command states.
    virtual BillCommands& Person() = 0;
    // Deselects whatever row is selected.
    virtual void DeselectAllBills() = 0;
    // Tells the person which file refused a command and why, when one did;
    // the command changed nothing. True when the command was done.
    virtual bool Told(const Outcome& outcome, ChangeScope scope) = 0;
    // Selects the bill named billName and runs the Pay dialog on it, its
    // amount box filled with amountText (the usual zero when empty).
    virtual void PayBill(const std::string& billName, const std::string& amountText) = 0;
    // Undo and Redo, as the main window's Edit menu has them.
    virtual void UndoLast() = 0;
    virtual void RedoLast() = 0;

    BillTable& Table() { return Person().Table(); }
    const std::optional<UserFiles>& Files() { return Person().Files(); }
    bool IsShowDay() { return Person().IsShowDay(); }
    // A text of the selected bill; empty when none is selected.
    std::string SelectedText(int column) { return Table().GetSelectedBillText(column); }
    std::string SelectedName() { return SelectedText(kNameColumn); }

protected:
    ~BillContext() = default;
};

}  // namespace vendriks
