#include "mainwnd/main_dlg.h"

#include <QCursor>
#include <QIcon>
#include <exception>
#include <utility>
#include <vector>

#include "accounts/change_password_dlg.h"
#include "accounts/login_dlg.h"
#include "app/about_dlg.h"
#include "app/support_dlg.h"
#include "bills/bill_date.h"
#include "bills/bill_file.h"
#include "bills/totals.h"
#include "core/data_file.h"
#include "framework/app_clock.h"
#include "framework/menu.h"
#include "framework/report_list_view.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "mainwnd/bill_list_model.h"
#include "res/resource_ids.h"

namespace vendriks {

const char* const CMainDlg::kNoLoginName = "NULL";

namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;

std::string Text(int stringId) { return fw::LoadStringResource(stringId); }

constexpr int kBigIconSize = 32;
constexpr int kSmallIconSize = 16;

// The row icons in the order of BillStatus.
const std::vector<int> kRowIcons = {res::kIconPaid, res::kIconNotPaid, res::kIconZero};

struct ColumnLook {
    int titleId;
    Qt::Alignment align;
};
const ColumnLook kColumns[kBillColumnCount] = {
    {res::str::kNameColumn, Qt::AlignLeft},
    {res::str::kDateColumn, Qt::AlignHCenter},
    {res::str::kAmountColumn, Qt::AlignRight},
    {res::str::kBalanceColumn, Qt::AlignRight},
};

// Commands that need a selected bill, grayed together when none is.
const int kSelectionCommands[] = {cmd::kPayBill, cmd::kModifyBalance, cmd::kDeleteBill, cmd::kRenameBill};

// The Forms buttons that are enabled and disabled with a menu command. Add
// and Exit are never disabled.
struct CommandButton {
    int buttonId;
    int commandId;
};
const CommandButton kCommandButtons[] = {
    {m::kPayButton, cmd::kPayBill},
    {m::kBalanceButton, cmd::kModifyBalance},
    {m::kDeleteButton, cmd::kDeleteBill},
    {m::kInfoButton, cmd::kBillInfo},
};

}  // namespace

CMainDlg::CMainDlg(std::filesystem::path dataDir, FileLayer& layer, QWidget* owner)
    : Dialog(res::kDlgMain, owner),
      dataDir_(std::move(dataDir)),
      layer_(layer),
      users_(dataDir_),
      ownedWindows_{{
          {OwnedWindowKind::History, res::kDlgHistory, cmd::kPaymentHistory, true, {}},
          {OwnedWindowKind::Info, res::kDlgBillInfo, cmd::kBillInfo, true, {}},
          {OwnedWindowKind::Support, res::kDlgSupport, cmd::kSupport, false, {}},
      }} {
    SetIcons();
    MapCommands();
    for (const CommandButton& button : kCommandButtons) {
        FollowMenuCommand(button.buttonId, button.commandId);
    }
}

CMainDlg::~CMainDlg() { billTable.RemoveObserver(this); }

// The big icon where the desktop shows a large one, the small one (a red
// cross) in the title bar and the task bar.
void CMainDlg::SetIcons() {
    QIcon icon;
    icon.addPixmap(fw::LoadIconResource(res::kIconMain).pixmap(kBigIconSize, kBigIconSize));
    icon.addPixmap(fw::LoadIconResource(res::kIconNotPaid).pixmap(kSmallIconSize, kSmallIconSize));
    setWindowIcon(icon);
}

void CMainDlg::MapCommands() {
    MapCommand(cmd::kLogOut, &CMainDlg::OnLogOut);
    MapCommand(cmd::kSaveChanges, &CMainDlg::OnSaveChanges);
    MapCommand(cmd::kExit, &CMainDlg::OnExit);
    MapCommand(cmd::kAddBill, &CMainDlg::OnAddBill);
    MapCommand(cmd::kPayBill, &CMainDlg::OnPay);
    MapCommand(cmd::kModifyBalance, &CMainDlg::OnModifyBalance);
    MapCommand(cmd::kDeleteBill, &CMainDlg::OnDeleteBill);
    MapCommand(cmd::kRenameBill, &CMainDlg::OnRenameBill);
    MapCommand(cmd::kShowDay, &CMainDlg::OnShowDay);
    MapCommand(cmd::kChangePassword, &CMainDlg::OnChangePassword);
    MapCommand(cmd::kSavePassword, &CMainDlg::OnSavePassword);
    MapCommand(cmd::kDeleteAll, &CMainDlg::OnDeleteAll);
    MapCommand(cmd::kResetBalance, &CMainDlg::OnResetBalance);
    MapCommand(cmd::kBillInfo, &CMainDlg::OnBillInfo);
    MapCommand(cmd::kPaymentHistory, &CMainDlg::OnPaymentHistory);
    MapCommand(cmd::kSupport, &CMainDlg::OnSupport);
    MapCommand(cmd::kAbout, &CMainDlg::OnAbout);

    // The Forms buttons reach the handlers of their menu items.
    MapClick(m::kPayButton, &CMainDlg::OnPay);
    MapClick(m::kBalanceButton, &CMainDlg::OnModifyBalance);
    MapClick(m::kInfoButton, &CMainDlg::OnBillInfo);
    MapClick(m::kAddButton, &CMainDlg::OnAddBill);
    MapClick(m::kDeleteButton, &CMainDlg::OnDeleteBill);
    MapClick(m::kExitButton, &CMainDlg::OnExit);

    MapListClick(m::kBillList, &CMainDlg::OnListClick);
    MapListRightClick(m::kBillList, &CMainDlg::OnListRightClick);
    MapHeaderClick(m::kBillList, &CMainDlg::OnHeaderItemClick);
}

// ---------------------------------------------------------------- set-up

bool CMainDlg::OnInitDialog() {
    SetUpList();
    // The list view hears of each change first, then the totals and the
    // command states.
    billTable.AddObserver(this);
    loginShown_ = false;
    RefreshTotals();
    return true;
}

void CMainDlg::SetUpList() {
    fw::ReportListView* list = GetListView(m::kBillList);
    if (list == nullptr) {
        return;
    }
    list->SetReportModel(new BillListModel(billTable));
    std::vector<fw::ReportListModel::Column> columns;
    for (const ColumnLook& look : kColumns) {
        columns.push_back({fw::ToQString(Text(look.titleId)), look.align});
    }
    settings_.columnWidths = kDefaultColumnWidths;
    list->SetColumns(columns, std::vector<int>(settings_.columnWidths.begin(), settings_.columnWidths.end()));
    list->SetImageList(kRowIcons);
}

void CMainDlg::TakeColumnWidths() {
    const fw::ReportListView* list = GetListView(m::kBillList);
    if (list == nullptr) {
        return;
    }
    for (int c = 0; c < kBillColumnCount; ++c) {
        settings_.columnWidths[static_cast<std::size_t>(c)] = list->GetColumnWidth(c);
    }
}

void CMainDlg::ApplyColumnWidths() {
    fw::ReportListView* list = GetListView(m::kBillList);
    if (list == nullptr) {
        return;
    }
    for (int c = 0; c < kBillColumnCount; ++c) {
        list->SetColumnWidth(c, settings_.columnWidths[static_cast<std::size_t>(c)]);
    }
}

void CMainDlg::OnFirstPaint() {
    if (!loginShown_) {
        loginShown_ = true;
        RunLogin();
    }
}

// ---------------------------------------------------------------- login

void CMainDlg::RunLogin() {
    SetItemText(m::kBalanceTotalLabel, Text(res::str::kZeroMoney));
    std::optional<std::string> fileKey;
    for (;;) {
        CLoginDlg login(this);
        const int result = login.DoModal();
        if (login.ExitChosen() || loginName_ == kNoLoginName) {
            // However the dialog went away without a press of Log In, it
            // counts as Exit, so that the login cannot come back forever.
            SetLoginName(kNoLoginName);
            EndMainWindow(fw::kIdCancel);
            return;
        }
        if (result == fw::kIdOk && login.FileKey()) {
            fileKey = login.FileKey();
            break;
        }
    }
    userFiles_ = UserFiles{dataDir_, *fileKey};
    LoadSettings();
    if (GetBillCount() == 0) {
        LoadBills();
    }
    // From the first login on, the commands follow the rows.
    commandsFollowRows_ = true;
    DeselectAllBills();
    EnableSelectionCommands();
    CheckMenuCommand(cmd::kSavePassword, IsPasswordSaved());
}

void CMainDlg::SetLoginName(const std::string& name) {
    loginName_ = name;
    SetItemText(m::kLoginIdLabel, name);
}

bool CMainDlg::IsPasswordSaved() const { return users_.IsPasswordSaved(loginName_); }

void CMainDlg::OnLogOut() {
    CloseOwnedWindowsAtLogOut();
    if (!SaveBeforeLeaving()) {
        return;
    }
    // From here on the list is no longer that person's: nothing may write
    // it into his files until the next login names whose files these are.
    userFiles_.reset();
    RemoveAllBills();
    RunLogin();
}

// ---------------------------------------------------------------- settings, bills, saving

void CMainDlg::LoadSettings() {
    if (!userFiles_) {
        return;
    }
    // A person without widths of his own keeps the widths in force.
    TakeColumnWidths();
    vendriks::LoadSettings(*userFiles_, settings_);
    CheckMenuCommand(cmd::kShowDay, IsShowDay());
    ApplyColumnWidths();
}

void CMainDlg::LoadBills() {
    if (userFiles_) {
        vendriks::LoadBills(*userFiles_, billTable, fw::AppClock().Today(), settings_.showDay);
    }
}

SaveAllResult CMainDlg::SaveAll() {
    if (!userFiles_) {
        return {};  // nobody has logged in: there is nothing of anyone's to write
    }
    TakeColumnWidths();
    return vendriks::SaveAll(*userFiles_, settings_, billTable, layer_);
}

void CMainDlg::OnSaveChanges() { ReportSaveFailure(SaveAll()); }

bool CMainDlg::SaveBeforeLeaving() {
    const SaveAllResult result = SaveAll();
    if (result.problem == FileProblem::kNone) {
        return true;
    }
    return MessageBox(SaveFailureText(result, res::str::kSaveFailedLeaving), Text(res::str::kSaveFailedCaption),
                      fw::MessageIcon::Stop, fw::MessageButtons::YesNo) == fw::kIdNo;
}

void CMainDlg::ReportSaveFailure(const SaveAllResult& result) {
    if (result.problem != FileProblem::kNone) {
        MessageBox(SaveFailureText(result, res::str::kSaveFailedStaying), Text(res::str::kSaveFailedCaption),
                   fw::MessageIcon::Stop);
    }
}

void CMainDlg::ReportStoreFailure(const std::vector<std::filesystem::path>& stores) {
    const FileFailure failure = FindUnwritableFile(stores);
    MessageBox(Text(res::str::kSaveFailedStart) + failure.path.string() + Text(res::str::kFileRefusedMiddle) +
                   DescribeFileProblem(failure.problem, failure.error) + Text(res::str::kStoreFailedEnd),
               Text(res::str::kSaveFailedCaption), fw::MessageIcon::Stop);
}

std::string CMainDlg::SaveFailureText(const SaveAllResult& result, int endTextId) const {
    return Text(res::str::kSaveFailedStart) + result.failedFile.string() + Text(res::str::kFileRefusedMiddle) +
           DescribeFileProblem(result.problem, result.error) + Text(endTextId);
}

// ---------------------------------------------------------------- leaving

void CMainDlg::OnExit() {
    if (SaveBeforeLeaving()) {
        EndMainWindow(fw::kIdCancel);
    }
}

void CMainDlg::OnOK() {
    if (SaveBeforeLeaving()) {
        EndMainWindow(fw::kIdOk);
    }
}

void CMainDlg::OnCancel() {
    if (SaveBeforeLeaving()) {
        EndMainWindow(fw::kIdCancel);
    }
}

void CMainDlg::EndMainWindow(int result) {
    fw::GetUserInterface().Help(this, fw::HelpCommand::Quit, TemplateId());
    EndDialog(result);
}

// ---------------------------------------------------------------- totals and enabling

void CMainDlg::RefreshTotals() {
    const TotalsTexts totals = ComputeTotals(billTable, fw::AppClock().Today());
    SetItemText(m::kDateLabel, totals.today);
    SetItemText(m::kBillCountLabel, totals.billCount);
    SetItemText(m::kBalanceTotalLabel, totals.balanceTotal);
    SetItemText(m::kTotalPaymentsLabel, totals.totalPayments);
    SetItemText(m::kPaidThisMonthLabel, totals.totalPaymentsThisMonth);
}

void CMainDlg::EnableSelectionCommands() {
    for (OwnedWindowSlot& slot : ownedWindows_) {
        slot.offeredAfterClose = false;
    }
    UpdateCommandStates();
}

void CMainDlg::UpdateCommandStates() {
    if (!commandsFollowRows_) {
        return;
    }
    const bool selected = GetSelectedRow() >= 0;
    for (int id : kSelectionCommands) {
        EnableMenuItem(id, selected);
    }
    // An open window keeps its command grayed whatever is selected.
    for (const OwnedWindowSlot& slot : ownedWindows_) {
        const bool needsBill = slot.kind != OwnedWindowKind::Support;
        const bool offered = slot.window.isNull() && (selected || !needsBill || slot.offeredAfterClose);
        EnableMenuItem(slot.commandId, offered);
    }
    // Delete All needs bills, not a selection.
    EnableMenuItem(cmd::kDeleteAll, GetBillCount() > 0);
    EnableMenuItem(cmd::kResetBalance,
                   selected && GetSelectedBillText(kBalanceColumn) != Text(res::str::kZeroMoney));
}

void CMainDlg::ShowNoBillsMessage() { MessageBox(res::str::kNoBills, res::str::kListCaption, fw::MessageIcon::Stop); }

void CMainDlg::ShowSelectBillMessage() {
    MessageBox(res::str::kSelectBill, res::str::kSelectCaption, fw::MessageIcon::Information);
}

bool CMainDlg::CheckBillSelected() {
    if (GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return false;
    }
    if (!GetSelectedBill()) {
        ShowSelectBillMessage();
        return false;
    }
    return true;
}

void CMainDlg::ShowExceptionError() {
    MessageBox(res::str::kExceptionError, res::str::kErrorCaption, fw::MessageIcon::Stop);
}

void CMainDlg::CheckMenuCommand(int commandId, bool checked) { CheckMenuItem(commandId, checked); }

// ---------------------------------------------------------------- owned windows

CMainDlg::OwnedWindowSlot& CMainDlg::Slot(OwnedWindowKind kind) {
    return ownedWindows_[static_cast<std::size_t>(kind)];
}

const CMainDlg::OwnedWindowSlot& CMainDlg::Slot(OwnedWindowKind kind) const {
    return ownedWindows_[static_cast<std::size_t>(kind)];
}

fw::Dialog* CMainDlg::OwnedWindow(OwnedWindowKind kind) const { return Slot(kind).window.data(); }

void CMainDlg::OpenOwnedWindow(OwnedWindowKind kind, const std::function<fw::Dialog*()>& make) {
    OwnedWindowSlot& slot = Slot(kind);
    if (!slot.window.isNull()) {
        slot.window->Activate();
        return;
    }
    slot.window = make();
    if (!slot.window->Create()) {
        // A window that could not be made leaves its command enabled.
        slot.window = nullptr;
        return;
    }
    EnableMenuItem(slot.commandId, false);
    UpdateCommandStates();
}

void CMainDlg::OnChildWindowClosed(int dialogId) {
    for (OwnedWindowSlot& slot : ownedWindows_) {
        if (slot.templateId == dialogId) {
            slot.window = nullptr;
            slot.offeredAfterClose = true;
            EnableMenuItem(slot.commandId, true);
            UpdateCommandStates();
        }
    }
}

// The history window closes as its Close button does, the information
// window without saving; the support box stays.
void CMainDlg::CloseOwnedWindowsAtLogOut() {
    for (OwnedWindowSlot& slot : ownedWindows_) {
        if (!slot.closesAtLogOut || slot.window.isNull()) {
            continue;
        }
        const QPointer<fw::Dialog> window = slot.window;
        OnChildWindowClosed(slot.templateId);
        window->DestroyWindow();
    }
}

// ---------------------------------------------------------------- row operations

int CMainDlg::GetBillCount() const { return billTable.GetBillCount(); }

bool CMainDlg::IsBillSelected(int row) const { return billTable.IsBillSelected(row); }

std::string CMainDlg::GetBillText(int row, int column) const { return billTable.GetBillText(row, column); }

void CMainDlg::SetBillText(int row, int column, const std::string& text) { billTable.SetBillText(row, column, text); }

std::string CMainDlg::GetSelectedBillText(int column) const { return billTable.GetSelectedBillText(column); }

int CMainDlg::GetSelectedRow() const { return billTable.GetSelectedRow(); }

bool CMainDlg::GetSelectedBill() {
    try {
        const int row = billTable.GetSelectedRow();
        if (row < 0) {
            return false;
        }
        // The whole name: a shortened one could name another bill.
        selectedName_ = billTable.GetBillText(row, kNameColumn);
        return true;
    } catch (const std::exception&) {
        ShowExceptionError();
        return false;
    }
}

bool CMainDlg::BillExists(const std::string& name) const { return billTable.BillExists(name); }

void CMainDlg::InsertBillRow(int position, const Bill& bill) { billTable.InsertBillRow(position, bill); }

void CMainDlg::SetBillRow(int row, const Bill& bill) { billTable.SetBillRow(row, bill); }

void CMainDlg::RemoveBillRow(int row) { billTable.RemoveBillRow(row); }

void CMainDlg::RemoveAllBills() { billTable.RemoveAllBills(); }

void CMainDlg::DeselectBill(int row) {
    billTable.DeselectBill(row);
    EnableSelectionCommands();
}

void CMainDlg::DeselectAllBills() { DeselectBill(GetSelectedRow()); }

void CMainDlg::MarkPaidToday(int row) { billTable.MarkPaidToday(row, fw::AppClock().Today(), IsShowDay()); }

// ---------------------------------------------------------------- the table's changes

void CMainDlg::AfterBillInserted(int /*row*/) { RowsChanged(); }
void CMainDlg::AfterBillRemoved(int /*row*/) { RowsChanged(); }
void CMainDlg::AfterBillsReset() { RowsChanged(); }
void CMainDlg::BillChanged(int /*row*/) { RowsChanged(); }
void CMainDlg::BillSelectionChanged(int /*row*/) { UpdateCommandStates(); }

void CMainDlg::RowsChanged() {
    RefreshTotals();
    UpdateCommandStates();
}

// ---------------------------------------------------------------- list notifications

void CMainDlg::OnListClick() {
    GetSelectedBill();
    EnableSelectionCommands();
}

void CMainDlg::OnListRightClick() {
    const QPoint at = QCursor::pos();
    const bool selected = GetSelectedBill();
    EnableSelectionCommands();
    fw::PopupMenu menu(selected ? res::kPopupBill : res::kPopupNoBill);
    if (!menu.IsValid()) {
        return;
    }
    // The pop-up offers each command as the menu bar does.
    if (const fw::MenuBar* bar = GetMenuBar()) {
        menu.Items().FollowEnabled(bar->Items());
    }
    if (!selected) {
        const bool hasBills = GetBillCount() > 0;
        if (hasBills) {
            if (settings_.showDay != 0 && settings_.showDay != 1) {
                settings_.showDay = 0;
            }
            menu.Items().Check(cmd::kShowDay, IsShowDay());
        }
        menu.Items().Enable(cmd::kShowDay, hasBills);
        menu.Items().Enable(cmd::kDeleteAll, hasBills);
    }
    const int chosen = fw::GetUserInterface().TrackPopupMenu(this, menu, at);
    if (chosen != 0) {
        SendCommand(chosen);
    }
}

void CMainDlg::OnHeaderItemClick(int column) {
    const int key = settings_.sortKeys.Toggle(column);
    if (key < 0) {
        return;
    }
    billTable.SortRows(column, key);
}

// ---------------------------------------------------------------- options

void CMainDlg::OnShowDay() {
    settings_.showDay = IsShowDay() ? 0 : 1;
    CheckMenuCommand(cmd::kShowDay, IsShowDay());
    const SaveAllResult saved = SaveAll();
    if (saved.bills.saved) {
        RemoveAllBills();
        LoadBills();
    } else {
        // Reloading a file that did not take the rows would lose them.
        ReformatDates();
    }
    ReportSaveFailure(saved);
}

void CMainDlg::ReformatDates() {
    std::vector<Bill> bills = billTable.Bills();
    for (Bill& bill : bills) {
        const BillDateParts date = ParseBillDate(bill.date);
        if (date.day == 0 || date.month == 0 || date.year == 0) {
            continue;  // not a date: left as it is
        }
        bill.date = FormatBillDate(date.day, date.month, date.year, IsShowDay());
    }
    billTable.ReplaceBills(std::move(bills));
}

void CMainDlg::OnChangePassword() { fw::RunUntilSettled<CChangePasswordDlg>(this); }

void CMainDlg::OnSavePassword() {
    users_.SetSavePassword(loginName_, !IsPasswordSaved());
    // The mark shows what the users file holds, also when the write failed.
    CheckMenuCommand(cmd::kSavePassword, IsPasswordSaved());
}

// ---------------------------------------------------------------- about and support

void CMainDlg::OnSupport() {
    OpenOwnedWindow(OwnedWindowKind::Support, [this] { return new CSupportDlg(this); });
}

void CMainDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

}  // namespace vendriks
