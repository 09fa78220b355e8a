#include "mainwnd/main_dlg.h"

#include <QCursor>
#include <QIcon>
#include <exception>
#include <utility>
#include <vector>

#include "accounts/login_dlg.h"
#include "bills/bill_file.h"
#include "bills/totals.h"
#include "core/data_file.h"
#include "core/file_layer.h"
#include "framework/app_clock.h"
#include "framework/menu.h"
#include "framework/report_list_view.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "mainwnd/bill_list_model.h"
#include "mainwnd/main_window.h"
#include "res/resource_ids.h"

namespace vendriks {

namespace {

namespace m = res::main_dlg;
namespace cmd = res::cmd;

constexpr int kBigIconSize = 32;
constexpr int kSmallIconSize = 16;

// The row icons in the order of BillStatus, with the status each tells.
struct RowIcon {
    int iconId;
    int statusTextId;
};
const RowIcon kRowIcons[] = {
    {res::kIconPaid, res::str::kStatusPaid},
    {res::kIconNotPaid, res::str::kStatusNotPaid},
    {res::kIconZero, res::str::kStatusNothingPaid},
};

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
      users_(dataDir_, layer_),
      ownedWindows_([this](int kind) { OnOwnedWindowChanged(kind); }, this) {
    SetIcons();
    MapCommands();
    for (const CommandButton& button : kCommandButtons) {
        FollowMenuCommand(button.buttonId, button.commandId);
    }
}

CMainDlg::~CMainDlg() { billTable.RemoveObserver(this); }

std::unique_ptr<fw::Dialog> MakeMainWindow(const std::filesystem::path& dataDir) {
    auto window = std::make_unique<CMainDlg>(dataDir);
    window->InitialiseForRun();
    return window;
}

void SaveWithoutAsking(fw::Dialog& mainWindow) {
    if (auto* window = dynamic_cast<CMainDlg*>(&mainWindow)) {
        window->SaveWithoutAsking();
    }
}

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

    // The Forms buttons send the commands of their menu items.
    for (const CommandButton& button : kCommandButtons) {
        MapClickToCommand(button.buttonId, button.commandId);
    }
    MapClickToCommand(m::kAddButton, cmd::kAddBill);
    MapClickToCommand(m::kExitButton, cmd::kExit);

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
    // The first login dialog is made, and the names it lists read, before
    // the window shows, so that it follows the window at once.
    firstLogin_ = std::make_unique<CLoginDlg>(Account(), this);
    firstLogin_->ReadNames();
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
    std::vector<fw::ReportListView::Image> images;
    for (const RowIcon& icon : kRowIcons) {
        images.push_back({icon.iconId, Text(icon.statusTextId)});
    }
    list->SetImageList(images);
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
        const std::unique_ptr<CLoginDlg> made =
            firstLogin_ ? std::move(firstLogin_) : std::make_unique<CLoginDlg>(Account(), this);
        CLoginDlg& login = *made;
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
    passwordSaved_ = users_.IsPasswordSaved(loginName_);
    LoadSettings();
    if (billTable.GetBillCount() == 0) {
        LoadBills();
    }
    // From the first login on, the commands follow the rows.
    commandsFollowRows_ = true;
    DeselectAllBills();
    saveFailureTold_ = false;
    CheckDataFolder();
}

void CMainDlg::CheckDataFolder() {
    const SaveResult writable = CheckFolderWritable(dataDir_);
    if (writable) {
        return;
    }
    // The person may look; the saves after the commands fail quietly.
    saveFailureTold_ = true;
    MessageBox(Text(res::str::kFolderNotWritableStart) + dataDir_.string() + Text(res::str::kFileRefusedMiddle) +
                   SystemReason(writable.problem, writable.error) + Text(res::str::kFolderNotWritableEnd),
               Text(res::str::kFileErrorCaption), fw::MessageIcon::Stop);
}

void CMainDlg::SetLoginName(const std::string& name) {
    loginName_ = name;
    SetItemText(m::kLoginIdLabel, name);
}

// The history window closes as its Close button does, the information
// window without saving; the support box stays.
void CMainDlg::OnLogOut() {
    ownedWindows_.Close(kHistoryWindow);
    ownedWindows_.Close(kInfoWindow);
    if (!SaveBeforeLeaving()) {
        return;
    }
    // From here on the list is no longer that person's: nothing may write
    // it into his files until the next login names whose files these are.
    userFiles_.reset();
    billTable.RemoveAllBills();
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
    ApplyColumnWidths();
}

void CMainDlg::LoadBills() {
    if (userFiles_) {
        vendriks::LoadBills(*userFiles_, billTable, fw::AppClock().Today(), settings_.showDay);
        billsUnsaved_ = false;  // the rows are what the file holds
    }
}

SaveAllResult CMainDlg::SaveAll() {
    if (!userFiles_) {
        return {};  // nobody has logged in: there is nothing of anyone's to write
    }
    ++saveCount_;
    TakeColumnWidths();
    const SaveAllResult result = vendriks::SaveAll(*userFiles_, settings_, billTable, layer_);
    if (result.settingsSaved) {
        settingsUnsaved_ = false;
    }
    if (result.bills.saved) {
        billsUnsaved_ = false;
    }
    if (result.problem == FileProblem::kNone) {
        saveFailureTold_ = false;
    }
    return result;
}

SaveAllResult CMainDlg::SaveBills() {
    ++saveCount_;
    SaveAllResult result;
    result.bills = vendriks::SaveBills(*userFiles_, billTable, layer_);
    if (result.bills.saved) {
        billsUnsaved_ = false;
        saveFailureTold_ = false;
    } else {
        result.failedFile = userFiles_->BillsPath();
        result.problem = result.bills.problem;
        result.error = result.bills.error;
    }
    return result;
}

bool CMainDlg::OnCommand(int id) {
    const int savesBefore = saveCount_;
    const bool handled = Dialog::OnCommand(id);
    if (saveCount_ == savesBefore) {
        SaveChanges();
    }
    return handled;
}

void CMainDlg::SaveChanges() {
    if (!userFiles_ || (!billsUnsaved_ && !settingsUnsaved_)) {
        return;
    }
    const SaveAllResult result = settingsUnsaved_ ? SaveAll() : SaveBills();
    if (result.problem == FileProblem::kNone || saveFailureTold_) {
        return;
    }
    saveFailureTold_ = true;
    MessageBox(SaveFailureText(result, res::str::kSaveFailedStaying), Text(res::str::kSaveFailedCaption),
               fw::MessageIcon::Stop);
}

void CMainDlg::SaveWithoutAsking() { SaveAll(); }

void CMainDlg::OnSaveChanges() { ReportSaveFailure(SaveAll()); }

bool CMainDlg::SaveBeforeLeaving() {
    const SaveAllResult result = SaveAll();
    // With nothing changed since the last save, leaving loses nothing (in a
    // data folder where nothing can be saved, say): nothing to ask.
    if (result.problem == FileProblem::kNone || (!billsUnsaved_ && !settingsUnsaved_)) {
        return true;
    }
    return MessageBox(SaveFailureText(result, res::str::kSaveFailedLeaving), Text(res::str::kSaveFailedCaption),
                      fw::MessageIcon::Stop, fw::MessageButtons::YesNo) == fw::kIdNo;
}

void CMainDlg::ReportSaveFailure(const SaveAllResult& result) {
    if (result.problem != FileProblem::kNone) {
        saveFailureTold_ = true;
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

// ---------------------------------------------------------------- totals and command states

void CMainDlg::RefreshTotals() {
    const TotalsTexts totals = ComputeTotals(billTable, fw::AppClock().Today());
    SetItemText(m::kDateLabel, totals.today);
    SetItemText(m::kBillCountLabel, totals.billCount);
    SetItemText(m::kBalanceTotalLabel, totals.balanceTotal);
    SetItemText(m::kTotalPaymentsLabel, totals.totalPayments);
    SetItemText(m::kPaidThisMonthLabel, totals.totalPaymentsThisMonth);
}

void CMainDlg::UpdateCommandStates(fw::MenuItems* popup) {
    if (!commandsFollowRows_) {
        return;
    }
    const bool selected = billTable.GetSelectedRow() >= 0;
    const bool hasBills = billTable.GetBillCount() > 0;
    for (int id : kSelectionCommands) {
        EnableMenuItem(id, selected);
    }
    // An open window keeps its command grayed whatever is selected; the
    // support box needs no bill.
    struct OwnedCommand {
        OwnedKind kind;
        int commandId;
        bool needsBill;
    };
    static const OwnedCommand kOwnedCommands[] = {
        {kHistoryWindow, cmd::kPaymentHistory, true},
        {kInfoWindow, cmd::kBillInfo, true},
        {kSupportWindow, cmd::kSupport, false},
    };
    for (const OwnedCommand& owned : kOwnedCommands) {
        const bool offered = !ownedWindows_.IsOpen(owned.kind) &&
                             (selected || !owned.needsBill || closedSinceLook_[static_cast<std::size_t>(owned.kind)]);
        EnableMenuItem(owned.commandId, offered);
    }
    // Delete All needs bills, not a selection.
    EnableMenuItem(cmd::kDeleteAll, hasBills);
    EnableMenuItem(cmd::kResetBalance,
                   selected && billTable.GetSelectedBillText(kBalanceColumn) != Text(res::str::kZeroMoney));
    CheckMenuItem(cmd::kShowDay, IsShowDay());
    CheckMenuItem(cmd::kSavePassword, passwordSaved_);
    // The pop-up of the list below the bills offers Show Day and Delete All
    // whenever there are bills.
    if (popup != nullptr && !selected) {
        if (hasBills) {
            popup->Check(cmd::kShowDay, IsShowDay());
        }
        popup->Enable(cmd::kShowDay, hasBills);
        popup->Enable(cmd::kDeleteAll, hasBills);
    }
}

void CMainDlg::LookAtSelection() {
    closedSinceLook_.fill(false);
    UpdateCommandStates();
}

void CMainDlg::OnOwnedWindowChanged(int kind) {
    if (!ownedWindows_.IsOpen(kind)) {
        closedSinceLook_[static_cast<std::size_t>(kind)] = true;
    }
    UpdateCommandStates();
}

// ---------------------------------------------------------------- guards and messages

void CMainDlg::ShowNoBillsMessage() { MessageBox(res::str::kNoBills, res::str::kListCaption, fw::MessageIcon::Stop); }

void CMainDlg::ShowSelectBillMessage() {
    MessageBox(res::str::kSelectBill, res::str::kSelectCaption, fw::MessageIcon::Information);
}

bool CMainDlg::CheckBillSelected() {
    if (billTable.GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return false;
    }
    if (billTable.GetSelectedRow() < 0) {
        ShowSelectBillMessage();
        return false;
    }
    return true;
}

void CMainDlg::ShowExceptionError() {
    MessageBox(res::str::kExceptionError, res::str::kErrorCaption, fw::MessageIcon::Stop);
}

void CMainDlg::DeselectAllBills() {
    billTable.DeselectBill(billTable.GetSelectedRow());
    LookAtSelection();
}

// ---------------------------------------------------------------- the table's changes

void CMainDlg::AfterBillInserted(int /*row*/) { RowsChanged(); }
void CMainDlg::AfterBillRemoved(int /*row*/) { RowsChanged(); }
void CMainDlg::AfterBillsReset() { RowsChanged(); }
void CMainDlg::BillChanged(int /*row*/) { RowsChanged(); }
void CMainDlg::BillSelectionChanged(int /*row*/) { UpdateCommandStates(); }

void CMainDlg::RowsChanged() {
    billsUnsaved_ = true;
    RefreshTotals();
    UpdateCommandStates();
}

// ---------------------------------------------------------------- list notifications

void CMainDlg::OnListClick() { LookAtSelection(); }

void CMainDlg::OnListRightClick() {
    const QPoint at = QCursor::pos();
    const bool selected = billTable.GetSelectedRow() >= 0;
    closedSinceLook_.fill(false);
    fw::PopupMenu menu(selected ? res::kPopupBill : res::kPopupNoBill);
    if (!menu.IsValid()) {
        UpdateCommandStates();
        return;
    }
    // The pop-up offers each command as the menu bar does.
    if (const fw::MenuBar* bar = GetMenuBar()) {
        menu.Items().FollowEnabled(bar->Items());
    }
    if (!selected && billTable.GetBillCount() > 0 && settings_.showDay != 0 && settings_.showDay != 1) {
        settings_.showDay = 0;
    }
    UpdateCommandStates(&menu.Items());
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
    // A sort is a command of its own, saved when it ends.
    SaveChanges();
}

}  // namespace vendriks
