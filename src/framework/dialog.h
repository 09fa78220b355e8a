#pragma once

// Dialogs built from templates: the base class of every dialog and window of
// the program.
//
// Writing a dialog on the layer:
//
//     class CAddBillDlg : public fw::Dialog {
//     public:
//         explicit CAddBillDlg(QWidget* owner) : Dialog(res::kDlgAddBill, owner) {
//             MapCommand(res::cmd::kAbout, &CAddBillDlg::OnAbout);     // menu, button
//             MapClick(res::about::kMailLink, &CAddBillDlg::OnMail);   // Forms control
//         }
//     protected:
//         bool OnInitDialog() override {
//             SetItemText(res::add_bill::kNameEdit, "");
//             return true;  // the framework puts the focus in the first input
//         }
//         void OnOK() override {
//             const std::string name = GetItemText(res::add_bill::kNameEdit);
//             if (name.empty()) {
//                 MessageBox("PLEASE TYPE A NAME", "Bill Name", fw::MessageIcon::Stop);
//                 return;  // stays open
//             }
//             EndDialog(fw::kIdOk);
//         }
//     };
//
//     CAddBillDlg dialog(mainWindow);
//     if (dialog.DoModal() == fw::kIdOk) { ... }
//
// Controls are created in template order (which is the Tab order), carry
// their id as object name, and are read and written by id; an unknown id
// reads as empty and ignores changes. Enter presses the default button (or
// sends kIdOk when there is none), Escape and the close box send kIdCancel.
// Commands (menu items, push buttons, check boxes, radio buttons) go to
// OnCommand, which looks in the command table, then runs OnOK or OnCancel for
// kIdOk and kIdCancel, then hands the command to the application handler.
// Clicks of Forms labels and buttons go to the event table (MapClick).
//
// Report list views notify through MapListClick, MapListRightClick and
// MapHeaderClick; the view shows the rows of a ReportListModel
// (GetListView(id)->SetReportModel).
// Message boxes, modal runs, pop-up menus, the shell and help all go through
// GetUserInterface() (user_interface.h), so tests can answer them.
//
// A modeless window: construct it with new, call Create(), and close it with
// DestroyWindow(), which emits finished; a window that owns itself overrides
// PostNcDestroy to call DeleteLater(). Owners keep their modeless windows in
// an OwnedWindows registry (owned_windows.h):
//
//     auto* support = new CSupportDlg(mainWindow);  // its OnOK and OnCancel
//     support->Create();                            // call DestroyWindow()
//
// There is no system menu on Linux to strip of its Size and Maximize
// entries; every dialog is a fixed-size window without a maximize button
// instead.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "framework/dialog_units.h"
#include "framework/templates.h"
#include "framework/user_interface.h"

class QAbstractButton;
class QButtonGroup;

namespace vendriks::fw {

class ComboBox;
class ListBox;
class MenuBar;
class MenuItems;
class ReportListView;

class Dialog : public QDialog {
    Q_OBJECT
public:
    // Looks the template (and its menu) up in the program's resources.
    explicit Dialog(int templateId, QWidget* owner = nullptr);
    // A template (and menu) given directly; both must outlive the dialog.
    Dialog(const DialogTemplate& dialogTemplate, const MenuTemplate* menu, QWidget* owner = nullptr);
    ~Dialog() override;

    int TemplateId() const { return template_.id; }
    const BaseUnits& Units() const { return units_; }

    // ---- runs
    // Runs the dialog modally through the user interface; its result.
    int DoModal();
    // Creates a modeless window: initialises it and shows it when the
    // template asks for a visible window. False when it could not be made.
    bool Create();
    // Ends a modal run with a result; for a modeless window, hides it.
    void EndDialog(int result);
    bool HasEnded() const { return ended_; }
    // True after a refused entry: the dialog's command runs a fresh copy
    // (RunUntilSettled).
    bool WantsAnotherTry() const { return anotherTry_; }
    int ResultCode() const { return resultCode_; }
    // Closes a modeless window, then calls PostNcDestroy.
    void DestroyWindow();
    // Deletes the object once control is back in the event loop.
    void DeleteLater() { deleteLater(); }
    // Brings the window to the front.
    void Activate();

    // Called once by the user interface before a modal run shows the dialog:
    // OnInitDialog, the initial focus, and the position.
    void InitialiseForRun();
    bool IsInitialised() const { return initialised_; }

    QWidget* Owner() const { return owner_; }

    // ---- commands
    // Sends a command as a menu item or button would.
    void SendCommand(int id);
    // Runs the Click of a Forms control, as the event table has it.
    bool FireClick(int controlId);
    // The keys ("Ctrl+Z") send the command while this window is active; a
    // text box with the focus keeps the keys it has a use for.
    void AddShortcut(const std::string& keys, int commandId);

    // ---- controls by id
    QWidget* GetItem(int id) const;
    template <typename W>
    W* Item(int id) const {
        return qobject_cast<W*>(GetItem(id));
    }
    std::string GetItemText(int id) const;
    void SetItemText(int id, const std::string& text);
    void EnableItem(int id, bool on);
    bool IsItemEnabled(int id) const;
    void SetFocusTo(int id);
    // Check boxes and radio buttons. Checking a radio button clears the
    // others of its group.
    void CheckButton(int id, bool on);
    bool IsButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked id in the range, 0 when none is checked.
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // List boxes.
    int ListAddString(int id, const std::string& text);
    // Adds the lines at once, in the order ListAddString would give them.
    void ListAddStrings(int id, const std::vector<std::string>& texts);
    int ListGetCount(int id) const;
    std::string ListGetText(int id, int index) const;
    void ListDeleteString(int id, int index);
    // Deletes many lines at once; the others keep their order and selection.
    void ListDeleteStrings(int id, const std::vector<int>& indexes);
    void ListResetContent(int id);
    void ListSetSel(int id, int index, bool on);
    // The selected lines in ascending order, at most maxCount of them.
    std::vector<int> ListGetSelItems(int id, int maxCount) const;

    // Combo boxes (both styles).
    int ComboAddString(int id, const std::string& text);
    // Adds the lines at once, in the order ComboAddString would give them.
    void ComboAddStrings(int id, const std::vector<std::string>& texts);
    int ComboGetCount(int id) const;
    std::string ComboGetText(int id, int index) const;
    void ComboSetCurSel(int id, int index);
    int ComboGetCurSel(int id) const;

    ReportListView* GetListView(int id) const;

    // Date boxes: the date shown, and the earliest and latest the box takes.
    void SetItemDate(int id, const Date& date);
    Date GetItemDate(int id) const;
    void SetItemDateRange(int id, const Date& earliest, const Date& latest);

    // ---- menu bar
    // nullptr when the window has no menu.
    MenuBar* GetMenuBar() const { return menuBar_; }
    bool EnableMenuItem(int commandId, bool on);
    bool CheckMenuItem(int commandId, bool on);
    bool SetMenuItemText(int commandId, const std::string& text);
    bool IsMenuItemEnabled(int commandId) const;
    bool IsMenuItemChecked(int commandId) const;
    // The control (a Forms command button) is enabled and disabled with the
    // menu bar's item of the command from now on.
    void FollowMenuCommand(int controlId, int commandId);

    // ---- message boxes, owned by this window
    int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok);
    // The same with the text and caption taken from the string table.
    int MessageBox(int textId, int captionId, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok);

    // Commands that no window handles reach this handler (the application's
    // help commands); it returns whether it handled the command.
    static void SetApplicationCommandHandler(std::function<bool(int)> handler);

protected:
    // A template made at run time, which the dialog keeps; no menu.
    Dialog(std::unique_ptr<const DialogTemplate> ownTemplate, QWidget* owner);

    // A text of the program's string table.
    static std::string Text(int stringId);
    // Shows the refusal (stop icon), then ends the dialog as cancelled and
    // asks for a fresh copy.
    void RefuseAndTryAgain(int textId, int captionId);

    // The framework has built the controls. Return true to let it put the
    // focus in the first input.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    // Returns whether the command was handled.
    virtual bool OnCommand(int id);
    // The window is gone; a window that owns itself deletes itself here.
    virtual void PostNcDestroy() {}
    // Once, after the window is first painted (queued, so the paint is
    // complete): the place to start work that needs a visible window.
    virtual void OnFirstPaint() {}

    template <typename D>
    void MapCommand(int id, void (D::*handler)()) {
        commands_[id] = [this, handler] { (static_cast<D*>(this)->*handler)(); };
    }
    template <typename D>
    void MapClick(int controlId, void (D::*handler)()) {
        clicks_[controlId] = [this, handler] { (static_cast<D*>(this)->*handler)(); };
    }
    // A click of the Forms control sends the command, as its menu item does.
    void MapClickToCommand(int controlId, int commandId) {
        clicks_[controlId] = [this, commandId] { SendCommand(commandId); };
    }
    // Report list view notifications of control id.
    template <typename D>
    void MapListClick(int controlId, void (D::*handler)()) {
        ConnectList(controlId, ListSignal::Click, [this, handler](int) { (static_cast<D*>(this)->*handler)(); });
    }
    template <typename D>
    void MapListRightClick(int controlId, void (D::*handler)()) {
        ConnectList(controlId, ListSignal::RightClick, [this, handler](int) { (static_cast<D*>(this)->*handler)(); });
    }
    template <typename D>
    void MapHeaderClick(int controlId, void (D::*handler)(int column)) {
        ConnectList(controlId, ListSignal::HeaderClick,
                    [this, handler](int column) { (static_cast<D*>(this)->*handler)(column); });
    }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // QDialog's own ways of ending go through the command route.
    void accept() override { SendCommand(kIdOk); }
    void reject() override { SendCommand(kIdCancel); }

private:
    enum class ListSignal { Click, RightClick, HeaderClick };
    void ConnectList(int controlId, ListSignal which, std::function<void(int)> handler);

    void Build(const MenuTemplate* menu);
    void SetInitialFocus();
    void PlaceWindow();
    QAbstractButton* DefaultButton() const;
    bool MoveInRadioGroup(QAbstractButton* from, int key);
    ListBox* GetListBox(int id) const;
    ComboBox* GetComboBox(int id) const;

    // Set only when the dialog keeps its own template; declared before the
    // reference to the template in use, so that it is made first.
    std::unique_ptr<const DialogTemplate> ownTemplate_;
    const DialogTemplate& template_;
    QWidget* owner_;
    QFont font_;
    BaseUnits units_;
    QWidget* client_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    std::map<int, QWidget*> items_;
    std::map<int, QButtonGroup*> radioGroups_;
    std::map<int, std::function<void()>> commands_;
    std::map<int, std::function<void()>> clicks_;
    bool initialised_ = false;
    bool ended_ = false;
    bool destroyed_ = false;
    bool firstPaintDone_ = false;
    bool anotherTry_ = false;
    int resultCode_ = 0;
};

// Dialogs that refuse an entry close and ask for a fresh copy of themselves
// (WantsAnotherTry). Runs fresh copies, made from args, until one ends
// without asking.
template <typename D, typename... Args>
void RunUntilSettled(Args&&... args) {
    for (;;) {
        D dialog(args...);
        dialog.DoModal();
        if (!dialog.WantsAnotherTry()) {
            return;
        }
    }
}

}  // namespace vendriks::fw
