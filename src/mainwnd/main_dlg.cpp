/*
 * Builds and runs the main window. The constructor ties menu commands and Forms buttons to
 * handlers. OnInitDialog sets up the bill list and registers the window with the table and the
 * session, and the first paint starts the login loop. After a login the person's session is
 * opened, and recovery, folder and schedule problems are told. From then on the table's and the
 * session's notifications keep the totals and every command's state in step. Exit, OK, Cancel and
 * Log Out all pass through SaveBeforeLeaving, which writes the files and asks before leaving when
 * that fails.
 */
#include "mainwnd/main_dlg.h"

#include <QCursor>
#include <QIcon>
#include <algorithm>
#include <exception>
#include <map>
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

// Pixel sizes of the two pixmaps put into the one window icon.
constexpr int kBigIconSize = 32;
constexpr int kSmallIconSize = 16;

// The row icons in the order of BillStatus, with the status each tells.
struct RowIcon {
    int iconId;
    int statusTextId;
};
// Indexed by the BillStatus value that BillListModel::RowImage returns, so the entries must stay
// in that enum's order; SetUpList hands them to the view in this order.
const RowIcon kRowIcons[] = {
    {res::kIconPaid, res::str::kStatusPaid},
    {res::kIconNotPaid, res::str::kStatusNotPaid},
    {res::kIconZero, res::str::kStatusNothingPaid},
};

struct ColumnLook {
    int titleId;
    Qt::Alignment align;
};
// One entry per column, in the table's column order; SetUpList turns them into the list's column
// titles and alignments.
const ColumnLook kColumns[kBillColumnCount] = {
    {res::str::kNameColumn, Qt::AlignLeft},
    {res::str::kDateColumn, Qt::AlignHCenter},
    {res::str::kAmountColumn, Qt::AlignRight},
    {res::str::kBalanceColumn, Qt::AlignRight},
};

// Commands that need a selected bill, grayed together when none is.
const int kSelectionCommands[] = {cmd::kPayBill, cmd::kModifyBalance, cmd::kDeleteBill, cmd::kRenameBill,
                                  cmd::kSchedule};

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

// SessionHolder takes dataDir by value, and bases are built before members, so the session gets
// its copy before dataDir_ moves from the parameter.
CMainDlg::CMainDlg(std::filesystem::path dataDir, FileLayer& layer, QWidget* owner)
    : SessionHolder(dataDir, layer),
      Dialog(res::kDlgMain, owner),
      dataDir_(std::move(dataDir)),
      ownedWindows_([this](int kind) { OnOwnedWindowChanged(kind); }, this) {
    SetIcons();
    MapCommands();
    // Each button takes its enabled state from its menu command, so UpdateCommandStates needs to
    // set only the menu.
    for (const CommandButton& button : kCommandButtons) {
        FollowMenuCommand(button.buttonId, button.commandId);
    }
}

// The session base is destroyed after this body runs, so both registrations are dropped while the
// session and its table still exist.
CMainDlg::~CMainDlg() {
    session.RemoveObserver(this);
    session.Table().RemoveObserver(this);
}

// Uses the default file layer and no owner; InitialiseForRun is called before the window is handed
// out.
std::unique_ptr<fw::Dialog> MakeMainWindow(const std::filesystem::path& dataDir) {
    auto window = std::make_unique<CMainDlg>(dataDir);
    window->InitialiseForRun();
    return window;
}

// Gives none both for a dialog that is not a main window and when nothing was lost.
std::optional<std::string> SaveWithoutAsking(fw::Dialog& mainWindow) {
    if (auto* window = dynamic_cast<CMainDlg*>(&mainWindow)) {
        return window->SaveWithoutAsking();
    }
    return std::nullopt;
}

// The big icon where the desktop shows a large one, the small one (a red
// cross) in the title bar and the task bar.
void CMainDlg::SetIcons() {
    QIcon icon;
    icon.addPixmap(fw::LoadIconResource(res::kIconMain).pixmap(kBigIconSize, kBigIconSize));
    icon.addPixmap(fw::LoadIconResource(res::kIconNotPaid).pixmap(kSmallIconSize, kSmallIconSize));
    setWindowIcon(icon);
}

// Menu commands, Forms buttons and list notifications all lead to the same handlers, so a button
// click runs exactly what its menu item runs.
void CMainDlg::MapCommands() {
    MapCommand(cmd::kLogOut, &CMainDlg::OnLogOut);
    MapCommand(cmd::kSaveChanges, &CMainDlg::OnSaveChanges);
    MapCommand(cmd::kRestoreBackup, &CMainDlg::OnRestoreBackup);
    MapCommand(cmd::kExit, &CMainDlg::OnExit);
    MapCommand(cmd::kUndo, &CMainDlg::OnUndo);
    MapCommand(cmd::kRedo, &CMainDlg::OnRedo);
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
    MapCommand(cmd::kSchedule, &CMainDlg::OnSchedule);
    MapCommand(cmd::kUpcomingBills, &CMainDlg::OnUpcomingBills);
    MapCommand(cmd::kSpending, &CMainDlg::OnSpending);
    MapCommand(cmd::kSupport, &CMainDlg::OnSupport);
    MapCommand(cmd::kAbout, &CMainDlg::OnAbout);

    // The Forms buttons send the commands of their menu items.
    for (const CommandButton& button : kCommandButtons) {
        // Each button sends its menu command rather than calling a handler directly.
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
    session.Table().AddObserver(this);
    session.AddObserver(this);
    // Cleared here so that the first paint after this set-up starts the login.
    loginShown_ = false;
    // Shows the totals of the table as it stands before any login.
    RefreshTotals();
    // The first login dialog is made, and the names it lists read, before
    // the window shows, so that it follows the window at once.
    firstLogin_ = std::make_unique<CLoginDlg>(Account(), this);
    firstLogin_->ReadNames();
    return true;
}

void CMainDlg::SetUpList() {
    // With no list control nothing is set up, and the window still runs.
    fw::ReportListView* list = GetListView(m::kBillList);
    if (list == nullptr) {
        return;
    }
    list->SetReportModel(new BillListModel(session.Table()));
    std::vector<fw::ReportListModel::Column> columns;
    for (const ColumnLook& look : kColumns) {
        columns.push_back({fw::ToQString(Text(look.titleId)), look.align});
    }
    // These default widths stand until a login applies the person's own.
    list->SetColumns(columns, std::vector<int>(kDefaultColumnWidths.begin(), kDefaultColumnWidths.end()));
    std::vector<fw::ReportListView::Image> images;
    for (const RowIcon& icon : kRowIcons) {
        images.push_back({icon.iconId, Text(icon.statusTextId)});
    }
    list->SetImageList(images);
}

// Reads every column's current width into the session's settings; with no list the settings keep
// what they hold.
void CMainDlg::TakeColumnWidths() {
    const fw::ReportListView* list = GetListView(m::kBillList);
    if (list == nullptr) {
        return;
    }
    // Value-initialised, so every slot holds zero until the loop writes it.
    ColumnWidths widths{};
    for (int c = 0; c < kBillColumnCount; ++c) {
        widths[static_cast<std::size_t>(c)] = list->GetColumnWidth(c);
    }
    session.SetWidths(widths);
}

// The reverse of TakeColumnWidths: the session's widths are set on the list, column by column.
void CMainDlg::ApplyColumnWidths() {
    fw::ReportListView* list = GetListView(m::kBillList);
    if (list == nullptr) {
        return;
    }
    for (int c = 0; c < kBillColumnCount; ++c) {
        list->SetColumnWidth(c, session.Widths()[static_cast<std::size_t>(c)]);
    }
}

// Only the first paint after OnInitDialog runs the login; every later paint does nothing.
void CMainDlg::OnFirstPaint() {
    if (!loginShown_) {
        loginShown_ = true;
        RunLogin();
    }
}

// ---------------------------------------------------------------- login

void CMainDlg::RunLogin() {
    // The balance total shows zero while nobody is logged in.
    SetItemText(m::kBalanceTotalLabel, Text(res::str::kZeroMoney));
    std::optional<std::string> fileKey;
    for (;;) {
        // The dialog made ahead in OnInitDialog serves the first pass only. Moving it out leaves
        // firstLogin_ empty, so every later pass, including a retry and each login after Log Out,
        // makes a fresh dialog.
        const std::unique_ptr<CLoginDlg> made =
            firstLogin_ ? std::move(firstLogin_) : std::make_unique<CLoginDlg>(Account(), this);
        CLoginDlg& login = *made;
        const int result = login.DoModal();
        if (login.ExitChosen() || session.LoginName() == kNoLoginName) {
            // However the dialog went away without a press of Log In, it
            // counts as Exit, so that the login cannot come back forever.
            SetLoginName(kNoLoginName);
            EndMainWindow(fw::kIdCancel);
            return;
        }
        // A dialog closed with OK but without a file key loops back to a new login dialog.
        if (result == fw::kIdOk && login.FileKey()) {
            fileKey = login.FileKey();
            break;
        }
    }
    // Read for the person just logged in, before the session is opened.
    passwordSaved_ = session.Users().IsPasswordSaved(session.LoginName());
    // A person without widths of his own keeps the widths in force.
    TakeColumnWidths();
    // Widths are taken into the session before Open and applied after it. The list then shows
    // either the person's widths or the ones it already had.
    const RecoveryResult recovered = session.Open(*fileKey, fw::AppClock().Today());
    ApplyColumnWidths();
    // From the first login on, the commands follow the rows.
    commandsFollowRows_ = true;
    DeselectAllBills();
    // The reports follow once the list is ready, in this order: recovery, folder, schedules.
    TellRecovery(recovered);
    CheckDataFolder();
    TellSchedules();
}

void CMainDlg::TellSchedules() {
    if (const std::optional<Session::ScheduleDamage>& damage = session.DamagedSchedules()) {
        // Names the copy kept of the damaged file; with no copy the kScheduleNotKept text takes
        // its place.
        const std::string kept = damage->backup ? damage->backup->string() : Text(res::str::kScheduleNotKept);
        MessageBox(Text(res::str::kScheduleDamagedStart) + damage->file.string() +
                       Text(res::str::kScheduleDamagedMiddle) + kept + Text(res::str::kScheduleDamagedEnd),
                   Text(res::str::kFileErrorCaption), fw::MessageIcon::Exclamation);
    }
    if (session.Schedules().empty()) return;  // nothing to read for a person without schedules
    const std::vector<UpcomingBill> upcoming = session.UpcomingBills(fw::AppClock().Today());
    // One upcoming bill with its remind flag set is enough to open the Upcoming Bills window.
    if (std::any_of(upcoming.begin(), upcoming.end(), [](const UpcomingBill& bill) { return bill.due.remind; })) {
        OnUpcomingBills();
    }
}

void CMainDlg::TellRecovery(const RecoveryResult& recovered) {
    const FileFailure& failure = recovered.failure;
    // Only kDamaged and kFailed are told, and any other recovery passes without a message. The
    // failed case adds the system's reason and uses the Stop icon.
    if (recovered.recovery == Recovery::kDamaged) {
        MessageBox(Text(res::str::kJournalDamagedStart) + failure.path.string() + Text(res::str::kJournalDamagedEnd),
                   Text(res::str::kFileErrorCaption), fw::MessageIcon::Exclamation);
    } else if (recovered.recovery == Recovery::kFailed) {
        MessageBox(Text(res::str::kJournalStuckStart) + failure.path.string() + Text(res::str::kFileRefusedMiddle) +
                       SystemReason(failure.problem, failure.error) + Text(res::str::kJournalStuckEnd),
                   Text(res::str::kFileErrorCaption), fw::MessageIcon::Stop);
    }
}

void CMainDlg::CheckDataFolder() {
    const SaveResult writable = CheckFolderWritable(dataDir_);
    // A writable folder ends the check with no message.
    if (writable) {
        return;
    }
    // The person may look; each command that would change a file says why
    // it could not.
    MessageBox(Text(res::str::kFolderNotWritableStart) + dataDir_.string() + Text(res::str::kFileRefusedMiddle) +
                   SystemReason(writable.problem, writable.error) + Text(res::str::kFolderNotWritableEnd),
               Text(res::str::kFileErrorCaption), fw::MessageIcon::Stop);
}

// Keeps the session's login name and the label that shows it in step.
void CMainDlg::SetLoginName(const std::string& name) {
    session.SetLoginName(name);
    SetItemText(m::kLoginIdLabel, name);
}

// The history and spending windows close as their Close buttons do, the
// information window without saving; the support box stays.
void CMainDlg::OnLogOut() {
    // The owned windows close before saving. When the save fails and the person stays, they remain
    // closed and the session stays open.
    ownedWindows_.Close(kHistoryWindow);
    ownedWindows_.Close(kInfoWindow);
    ownedWindows_.Close(kUpcomingWindow);
    ownedWindows_.Close(kSpendingWindow);
    if (!SaveBeforeLeaving()) {
        return;
    }
    // The session is closed only after a save the person accepted; the login loop then runs again.
    session.Close();
    RunLogin();
}

// ---------------------------------------------------------------- saving

std::optional<FileFailure> CMainDlg::SaveOnTheWayOut() {
    // The list's current widths go into the settings before the settings are checked and written.
    TakeColumnWidths();
    // Every command is on the disk when it ends, so only the settings can be
    // unsaved: they are written first on their own, and a failure names
    // their file. Both files are then written, as leaving always writes
    // them; that failing loses nothing.
    if (session.HasUnsavedSettings()) {
        const Outcome settings = session.SaveSettings();
        if (settings.failure) return settings.failure;
    }
    session.SaveAll();
    return std::nullopt;
}

// Turns a lost save into message words ending in kStopNotSavedEnd.
std::optional<std::string> CMainDlg::SaveWithoutAsking() {
    const std::optional<FileFailure> lost = SaveOnTheWayOut();
    if (!lost) {
        return std::nullopt;
    }
    return FailureText(*lost, res::str::kStopNotSavedEnd);
}

// Unlike leaving, this writes both files at once and only reports a failure; the person stays in
// the window.
void CMainDlg::OnSaveChanges() {
    TakeColumnWidths();
    ReportSaveFailure(session.SaveAll());
}

bool CMainDlg::SaveBeforeLeaving() {
    const std::optional<FileFailure> lost = SaveOnTheWayOut();
    if (!lost) {
        return true;
    }
    // Yes keeps the person in the window (false), No leaves without saving (true).
    return MessageBox(FailureText(*lost, res::str::kSaveFailedLeaving), Text(res::str::kSaveFailedCaption),
                      fw::MessageIcon::Stop, fw::MessageButtons::YesNo) == fw::kIdNo;
}

// Only an outcome that carries a failure shows a message.
void CMainDlg::ReportSaveFailure(const Outcome& outcome) {
    if (outcome.failure) {
        MessageBox(FailureText(*outcome.failure, res::str::kSaveFailedStaying), Text(res::str::kSaveFailedCaption),
                   fw::MessageIcon::Stop);
    }
}

// Reports any backup failure first, then any write failure, and gives back outcome.done whatever
// was reported.
bool CMainDlg::Told(const Outcome& outcome, ChangeScope scope) {
    ReportBackupFailure(outcome);
    if (outcome.failure) {
        // ChangeScope::kBill ends the message with kStoreFailedEnd, any other scope with
        // kChangeFailedEnd.
        const int endTextId = scope == ChangeScope::kBill ? res::str::kStoreFailedEnd : res::str::kChangeFailedEnd;
        MessageBox(FailureText(*outcome.failure, endTextId), Text(res::str::kSaveFailedCaption),
                   fw::MessageIcon::Stop);
    }
    return outcome.done;
}

// Uses the Exclamation icon, separate from the Stop message Told shows for a failed write.
void CMainDlg::ReportBackupFailure(const Outcome& outcome) {
    if (const std::optional<FileFailure>& failure = outcome.backupFailure) {
        MessageBox(Text(res::str::kBackupFailedStart) + failure->path.string() + Text(res::str::kFileRefusedMiddle) +
                       DescribeFileProblem(failure->problem, failure->error) + Text(res::str::kBackupFailedEnd),
                   Text(res::str::kFileErrorCaption), fw::MessageIcon::Exclamation);
    }
}

// The start text, the file's path, the middle text, the described problem, then the caller's end
// text.
std::string CMainDlg::FailureText(const FileFailure& failure, int endTextId) const {
    return Text(res::str::kSaveFailedStart) + failure.path.string() + Text(res::str::kFileRefusedMiddle) +
           DescribeFileProblem(failure.problem, failure.error) + Text(endTextId);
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
    // Before the modal run ends, the help system is told to quit for this dialog's template.
    fw::GetUserInterface().Help(this, fw::HelpCommand::Quit, TemplateId());
    EndDialog(result);
}

// ---------------------------------------------------------------- totals and command states

void CMainDlg::RefreshTotals() {
    // All five labels come from one ComputeTotals call over the table for today's date.
    const TotalsTexts totals = ComputeTotals(session.Table(), fw::AppClock().Today());
    SetItemText(m::kDateLabel, totals.today);
    SetItemText(m::kBillCountLabel, totals.billCount);
    SetItemText(m::kBalanceTotalLabel, totals.balanceTotal);
    SetItemText(m::kTotalPaymentsLabel, totals.totalPayments);
    SetItemText(m::kPaidThisMonthLabel, totals.totalPaymentsThisMonth);
}

void CMainDlg::UpdateCommandStates(fw::MenuItems* popup) {
    // False until the first login finishes, so before then nothing here changes the menu.
    if (!commandsFollowRows_) {
        return;
    }
    const BillTable& table = session.Table();
    const bool selected = table.GetSelectedRow() >= 0;
    const bool hasBills = table.GetBillCount() > 0;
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
        {kUpcomingWindow, cmd::kUpcomingBills, false},
        {kSpendingWindow, cmd::kSpending, false},
    };
    for (const OwnedCommand& owned : kOwnedCommands) {
        // The history command, for example, is offered when no history window is open and either a
        // bill is selected or a history window closed since the last look. Support, upcoming and
        // spending need only their window closed.
        const bool offered = !ownedWindows_.IsOpen(owned.kind) &&
                             (selected || !owned.needsBill || closedSinceLook_[static_cast<std::size_t>(owned.kind)]);
        EnableMenuItem(owned.commandId, offered);
    }
    // Delete All needs bills, not a selection.
    EnableMenuItem(cmd::kDeleteAll, hasBills);
    // Compares the balance cell's shown text with the zero-money text, so only a selected bill
    // whose balance shows something other than zero can be reset.
    EnableMenuItem(cmd::kResetBalance,
                   selected && table.GetSelectedBillText(kBalanceColumn) != Text(res::str::kZeroMoney));
    CheckMenuItem(cmd::kShowDay, IsShowDay());
    CheckMenuItem(cmd::kSavePassword, passwordSaved_);
    UpdateUndoItems();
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

void CMainDlg::UpdateUndoItems() {
    // What each kind of command is called after "Undo" and "Redo".
    static const std::map<CommandKind, int> kCommandNames = {
        {CommandKind::kAddBill, res::str::kUndoAddBill},
        {CommandKind::kPay, res::str::kUndoPay},
        {CommandKind::kModifyBalance, res::str::kUndoModifyBalance},
        {CommandKind::kResetBalance, res::str::kUndoResetBalance},
        {CommandKind::kRenameBill, res::str::kUndoRenameBill},
        {CommandKind::kDeleteBill, res::str::kUndoDeleteBill},
        {CommandKind::kDeleteAll, res::str::kUndoDeleteAll},
        {CommandKind::kClearHistory, res::str::kUndoClearHistory},
        {CommandKind::kDeletePayments, res::str::kUndoDeletePayments},
        {CommandKind::kBillInfo, res::str::kUndoBillInfo},
        {CommandKind::kSetSchedule, res::str::kUndoSetSchedule},
        {CommandKind::kRemoveSchedule, res::str::kUndoRemoveSchedule},
        {CommandKind::kRestoreBackup, res::str::kUndoRestoreBackup},
    };
    // With an undo name the item reads the base text, a space, the kind's name and, when the name
    // has a bill, a space and that bill's name. Without one it reads the base text alone.
    const auto itemText = [](int itemId, const std::optional<UndoName>& name) {
        std::string text = Text(itemId);
        if (name) {
            text += ' ' + Text(kCommandNames.at(name->kind));
            if (!name->billName.empty()) {
                text += ' ' + name->billName;
            }
        }
        return text;
    };
    const std::optional<UndoName> undo = session.NextUndo();
    const std::optional<UndoName> redo = session.NextRedo();
    SetMenuItemText(cmd::kUndo, itemText(res::str::kUndoItem, undo));
    SetMenuItemText(cmd::kRedo, itemText(res::str::kRedoItem, redo));
    // With no undo or redo name the item shows its base text and is grayed.
    EnableMenuItem(cmd::kUndo, undo.has_value());
    EnableMenuItem(cmd::kRedo, redo.has_value());
}

// Clears every closed-since-look mark and recomputes the states, so closed windows again need a
// selected bill to offer their commands.
void CMainDlg::LookAtSelection() {
    closedSinceLook_.fill(false);
    UpdateCommandStates();
}

// Only a close sets the mark; an open leaves the marks as they are, and the states are recomputed
// either way.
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

// The empty list is tested first, so with no bills the person sees the no-bills message, not the
// select-bill one.
bool CMainDlg::CheckBillSelected() {
    if (session.Table().GetBillCount() <= 0) {
        ShowNoBillsMessage();
        return false;
    }
    if (session.Table().GetSelectedRow() < 0) {
        ShowSelectBillMessage();
        return false;
    }
    return true;
}

void CMainDlg::ShowExceptionError() {
    MessageBox(res::str::kExceptionError, res::str::kErrorCaption, fw::MessageIcon::Stop);
}

void CMainDlg::DeselectAllBills() {
    // Deselects the selected row, then clears the closed-since-look marks and refreshes the
    // command states.
    session.Table().DeselectBill(session.Table().GetSelectedRow());
    LookAtSelection();
}

// ---------------------------------------------------------------- the table's changes

void CMainDlg::AfterBillInserted(int /*row*/) { RowsChanged(); }
void CMainDlg::AfterBillRemoved(int /*row*/) { RowsChanged(); }
void CMainDlg::AfterBillsReset() { RowsChanged(); }
void CMainDlg::BillChanged(int /*row*/) { RowsChanged(); }
// A selection change leaves the totals as they are and updates only the command states.
void CMainDlg::BillSelectionChanged(int /*row*/) { UpdateCommandStates(); }

// Every row change, whatever its kind, shows the totals and the command states afresh.
void CMainDlg::RowsChanged() {
    RefreshTotals();
    UpdateCommandStates();
}

// Undo and Redo name what the last command did; the rows told their own
// changes already.
void CMainDlg::SessionChanged(const SessionChange& /*change*/) { UpdateCommandStates(); }

// ---------------------------------------------------------------- list notifications

void CMainDlg::OnListClick() { LookAtSelection(); }

void CMainDlg::OnListRightClick() {
    // The cursor position is read before any other work, so the pop-up opens where the click was.
    const QPoint at = QCursor::pos();
    const bool selected = session.Table().GetSelectedRow() >= 0;
    // A right-click counts as a look at the selection: the closed-window marks are cleared before
    // the states are computed.
    closedSinceLook_.fill(false);
    // A selected bill gets the bill pop-up, otherwise the no-bill pop-up.
    fw::PopupMenu menu(selected ? res::kPopupBill : res::kPopupNoBill);
    // When the pop-up cannot be loaded, only the menu bar's states are refreshed.
    if (!menu.IsValid()) {
        UpdateCommandStates();
        return;
    }
    // The pop-up offers each command as the menu bar does.
    if (const fw::MenuBar* bar = GetMenuBar()) {
        // The pop-up first copies the menu bar's enabled states; UpdateCommandStates then adjusts
        // the no-bill items.
        menu.Items().FollowEnabled(bar->Items());
    }
    // SettleShowDay runs only for the no-bill pop-up over a non-empty list, before the states are
    // set.
    if (!selected && session.Table().GetBillCount() > 0) {
        session.SettleShowDay();
    }
    UpdateCommandStates(&menu.Items());
    const int chosen = fw::GetUserInterface().TrackPopupMenu(this, menu, at);
    // Zero means the pop-up closed without a choice; any other id is sent as a command, as from
    // the menu bar.
    if (chosen != 0) {
        SendCommand(chosen);
    }
}

// A sort is a command of its own, saved when it ends; Undo does not take it
// back.
void CMainDlg::OnHeaderItemClick(int column) { Told(session.SortBills(column), ChangeScope::kBills); }

}  // namespace vendriks
