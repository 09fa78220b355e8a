/*
 * Builds a Qt dialog from a dialog template and runs it the dialog way. The template's styles pick
 * the window flags, its dialog units set the fixed size, and BuildControls places the controls,
 * keyed by id, on a client widget below an optional menu bar. Menus, shortcuts, controls and keys
 * all send commands through SendCommand into OnCommand. InitialiseForRun must come before the
 * window shows: it calls OnInitDialog once, sets the focus and places the window. The item
 * accessors act only when the control with that id has the expected type, and otherwise give empty
 * or default values.
 */
#include "framework/dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "framework/accessibility.h"
#include "framework/forms_controls.h"
#include "framework/multi_line_edit.h"
#include "framework/list_controls.h"
#include "framework/menu.h"
#include "framework/report_list_view.h"
#include "framework/template_builder.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {
// The face of every dialog: the light grey that the Forms controls keep as
// their back colour, so that their captions sit on the dialog without a box.
const QColor kDialogFace(192, 192, 192);

// One handler is shared by every dialog. OnCommand falls back to it for ids the dialog itself does
// not claim.
std::function<bool(int)>& ApplicationCommandHandler() {
    static std::function<bool(int)> handler;
    return handler;
}

// The application's own window (shown on the task bar, owned by no window)
// is an ordinary top-level window; every other one is a dialog, transient
// for its owner.
Qt::WindowFlags FlagsFor(const DialogTemplate& t, const QWidget* owner) {
    // A kAppWindow template given an owner still makes a dialog. CustomizeWindowHint drops the
    // default decorations, so the title, system menu, close and minimize buttons appear only when
    // their style bits ask, and no maximize button is ever requested.
    const bool applicationWindow = (t.style & kAppWindow) != 0 && owner == nullptr;
    Qt::WindowFlags flags = applicationWindow ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    if ((t.style & kCaption) != 0) {
        flags |= Qt::WindowTitleHint;
    }
    if ((t.style & kSystemMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((t.style & kMinimizeBox) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

bool TakesFocus(const QWidget* w) {
    // isHidden, unlike !isVisible, does not depend on the window having been shown yet. That
    // matters because the initial focus is set before show.
    return w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled() && !w->isHidden();
}

}  // namespace

void Dialog::SetApplicationCommandHandler(std::function<bool(int)> handler) {
    ApplicationCommandHandler() = std::move(handler);
}

Dialog::Dialog(const DialogTemplate& dialogTemplate, const MenuTemplate* menu, QWidget* owner)
    : QDialog(owner, FlagsFor(dialogTemplate, owner)), template_(dialogTemplate), owner_(owner) {
    Build(menu);
}

Dialog::Dialog(std::unique_ptr<const DialogTemplate> ownTemplate, QWidget* owner)
    : QDialog(owner, FlagsFor(*ownTemplate, owner)),
      ownTemplate_(std::move(ownTemplate)),
      template_(*ownTemplate_),
      owner_(owner) {
    // template_ refers into the template held by ownTemplate_, so the dialog keeps alive the
    // template it reads from.
    Build(nullptr);
}

Dialog::~Dialog() = default;

void Dialog::Build(const MenuTemplate* menu) {
    InstallAccessibility();
    setObjectName(QStringLiteral("dialog%1").arg(template_.id));
    setWindowTitle(ToQString(template_.caption));
    setSizeGripEnabled(false);
    // The font is set before units_ is derived from it, because every conversion from dialog units
    // below uses units_.
    font_ = DialogFont(template_.fontName, template_.pointSize);
    setFont(font_);
    QPalette face = palette();
    face.setColor(QPalette::Window, kDialogFace);
    face.setColor(QPalette::Button, kDialogFace);
    setPalette(face);
    units_ = BaseUnitsOf(font_);

    // The template's width and height are in dialog units and become pixels through the font's
    // base units. This size is the client area only, without the menu bar.
    const QSize clientSize(DuToPixelsX(template_.w, units_), DuToPixelsY(template_.h, units_));
    int menuHeight = 0;
    if (menu != nullptr) {
        menuBar_ = new MenuBar(*menu, [this](int id) { SendCommand(id); }, this);
        // A menu bar that wraps reports its height for the client width. The client widget is then
        // placed below that height.
        menuHeight = menuBar_->hasHeightForWidth() ? menuBar_->heightForWidth(clientSize.width())
                                                   : menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, clientSize.width(), menuHeight);
    }
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());

    ControlEvents events;
    events.click = [this](int id) { FireClick(id); };
    events.command = [this](int id) { SendCommand(id); };
    events.radioKeys = this;
    events.groupOwner = this;
    // Clicks and commands from the controls both come back through this dialog. eventFilter below
    // acts on key presses that reach it from radio buttons.
    BuiltControls built = BuildControls(template_, client_, font_, units_, events);
    items_ = std::move(built.items);
    radioGroups_ = std::move(built.radioGroups);
    // The fixed size is the client area plus the menu bar. Together with the fixed-size hint and
    // no size grip, the window cannot be resized.
    setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
}

// ---------------------------------------------------------------- runs

int Dialog::DoModal() { return GetUserInterface().RunModal(*this); }

void Dialog::InitialiseForRun() {
    // OnInitDialog runs once per dialog, even if the dialog is run or created again.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // ended_ is cleared before OnInitDialog, so an EndDialog called inside it is what HasEnded
    // reports. RunModal then returns without showing the window.
    ended_ = false;
    const bool frameworkFocus = OnInitDialog();
    // When OnInitDialog returns false, it placed the focus itself, and the first focusable control
    // is left alone.
    if (frameworkFocus) {
        SetInitialFocus();
    }
    // Placement uses the dialog's size after OnInitDialog has run.
    PlaceWindow();
}

bool Dialog::Create() {
    InitialiseForRun();
    // A dialog destroyed during OnInitDialog reports failure. One that merely ended counts as
    // created but is not shown.
    if (destroyed_) {
        return false;
    }
    if ((template_.style & kVisible) != 0 && !ended_) {
        // A window that opens takes the keyboard, as a new window on the
        // desktop does.
        show();
        activateWindow();
    }
    return true;
}

void Dialog::EndDialog(int result) {
    ended_ = true;
    resultCode_ = result;
    // done hides the window and emits finished, which ends exec or the application window's loop.
    // The result is also kept in resultCode_ for ResultCode and for a later DestroyWindow.
    QDialog::done(result);
}

void Dialog::DestroyWindow() {
    // The guard makes teardown run once. PostNcDestroy comes last, after the window has been
    // hidden and finished has been emitted.
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    ended_ = true;
    // Hides the window and tells whoever listens (its owner's registry)
    // that it finished.
    QDialog::done(resultCode_);
    PostNcDestroy();
}

void Dialog::Activate() {
    // A minimized window is restored first, since show alone leaves it minimized.
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void Dialog::SetInitialFocus() {
    // Only the client's direct children are walked, in the client's child order. Controls nested
    // inside another widget are not reached.
    const QList<QWidget*> children = client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        auto* radio = qobject_cast<QRadioButton*>(w);
        // An unchecked radio button is passed over only when its group has a checked button, which
        // gets the focus when its turn comes. In a group with nothing checked, the first focusable
        // button takes the focus.
        if (radio != nullptr && !radio->isChecked() && radio->group() != nullptr && radio->group()->checkedButton()) {
            continue;  // in a radio group the focus goes to the checked button
        }
        if (TakesFocus(w)) {
            w->setFocus(Qt::OtherFocusReason);
            // An edit that starts with the focus has its text selected, as
            // after a Tab, so that what is typed replaces the text shown.
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                edit->selectAll();
            }
            return;
        }
    }
}

void Dialog::PlaceWindow() {
    QRect area;
    QWidget* over = owner_ != nullptr ? owner_->window() : nullptr;
    // The window's frame is not known before it shows; the owner's frame is
    // the best guess at it.
    QSize frame = size();
    if (over != nullptr && over->isVisible()) {
        frame += over->frameGeometry().size() - over->size();
    }
    // With kCentreOnScreen, or with an owner that is not shown, the window centres on the owner's
    // screen, or on the primary screen when there is no owner.
    if (over != nullptr && over->isVisible() && (template_.style & kCentreOnScreen) == 0) {
        area = over->frameGeometry();
    } else {
        const QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            area = screen->availableGeometry();
        }
    }
    if (area.isValid()) {
        // The guessed frame is centred in the area. An area at 0,0 of 1920×1040 and a frame of
        // 310×240 give 805,400. A frame larger than the area gives a negative offset.
        move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
}

// ---------------------------------------------------------------- commands

bool Dialog::OnCommand(int id) {
    // The order matters. A command registered for kIdOk or kIdCancel replaces OnOK or OnCancel,
    // and the application handler sees only ids this dialog does not claim.
    const auto found = commands_.find(id);
    if (found != commands_.end()) {
        found->second();
        return true;
    }
    if (id == kIdOk) {
        OnOK();
        return true;
    }
    if (id == kIdCancel) {
        OnCancel();
        return true;
    }
    const auto& application = ApplicationCommandHandler();
    return application ? application(id) : false;
}

// Menus, shortcuts, controls and keys all come through here, so an override of OnCommand sees each
// command. The handled flag is dropped.
void Dialog::SendCommand(int id) { OnCommand(id); }

// An id with no control still fires its registered click; only a control that exists and is
// disabled blocks it. Returns whether a handler ran.
bool Dialog::FireClick(int controlId) {
    const QWidget* control = GetItem(controlId);
    if (control != nullptr && !control->isEnabled()) {
        return false;  // a disabled control sends no Click
    }
    const auto found = clicks_.find(controlId);
    if (found == clicks_.end()) {
        return false;
    }
    found->second();
    return true;
}

void Dialog::ConnectList(int controlId, ListSignal which, std::function<void(int)> handler) {
    ReportListView* list = GetListView(controlId);
    if (list == nullptr) {
        return;
    }
    switch (which) {
    case ListSignal::Click:
        // The list's clicks carry no column, so the handler gets 0. Only a header click passes its
        // column number.
        connect(list, &ReportListView::Clicked, this, [handler] { handler(0); });
        break;
    case ListSignal::RightClick:
        connect(list, &ReportListView::RightClicked, this, [handler] { handler(0); });
        break;
    case ListSignal::HeaderClick:
        connect(list, &ReportListView::HeaderClicked, this, [handler](int column) { handler(column); });
        break;
    }
}

// ---------------------------------------------------------------- keys and closing

void Dialog::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored, so keypad Enter counts as Enter. Any other modifier passes the
    // key on to QDialog.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        SendCommand(kIdCancel);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // Enter presses the focused push button of this dialog first. Only otherwise does it go to
        // the template's default button, or failing that to the OK command. A disabled default
        // button makes Enter do nothing.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused != nullptr && focused->isEnabled() && isAncestorOf(focused)) {
            focused->click();
            return;
        }
        QAbstractButton* button = DefaultButton();
        if (button == nullptr) {
            SendCommand(kIdOk);
        } else if (button->isEnabled()) {
            button->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    auto* radio = qobject_cast<QRadioButton*>(watched);
    if (radio != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only unmodified keys are taken. A key MoveInRadioGroup handled is consumed, so Qt's own
        // arrow handling does not run as well.
        if (key->modifiers() == Qt::NoModifier && MoveInRadioGroup(radio, key->key())) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The arrow keys move the focus to the next (or previous) button of the
// group, round at the ends, and check it as they go.
bool Dialog::MoveInRadioGroup(QAbstractButton* from, int key) {
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) {
        step = 1;
    } else if (key == Qt::Key_Up || key == Qt::Key_Left) {
        step = -1;
    }
    QButtonGroup* group = from->group();
    if (step == 0 || group == nullptr) {
        return false;
    }
    const QList<QAbstractButton*> buttons = group->buttons();
    const qsizetype count = buttons.size();
    const qsizetype at = buttons.indexOf(from);
    for (qsizetype n = 1; n < count; ++n) {
        // The double modulo keeps the index non-negative for step -1. With count 3, at 0 and n 1,
        // ((0 - 1) % 3 + 3) % 3 = 2, the last button. The loop stops before n reaches count, so
        // the starting button is never chosen.
        QAbstractButton* next = buttons[((at + step * n) % count + count) % count];
        if (next->isEnabled() && !next->isHidden()) {
            next->setFocus(Qt::OtherFocusReason);
            next->click();
            return true;
        }
    }
    // An arrow key inside a group is consumed even when no other button can take the focus.
    return true;
}

QAbstractButton* Dialog::DefaultButton() const {
    // The first kDefault push button in the template decides. If its widget is not a button, the
    // result is null, and Enter then sends OK.
    for (const ControlTemplate& c : template_.controls) {
        if (c.kind == ControlKind::PushButton && (c.style & kDefault) != 0) {
            return qobject_cast<QAbstractButton*>(GetItem(c.id));
        }
    }
    return nullptr;
}

void Dialog::closeEvent(QCloseEvent* event) {
    // The close box and Alt+F4 are the cancel command; the window goes away
    // only when the dialog ends itself.
    event->ignore();
    // After the dialog has ended, a close request sends no second Cancel.
    if (!ended_) {
        SendCommand(kIdCancel);
    }
}

void Dialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // OnFirstPaint is queued, so it runs after this first paint has finished. It runs once for the
    // dialog's life, since the flag is never reset.
    if (!firstPaintDone_) {
        firstPaintDone_ = true;
        QMetaObject::invokeMethod(this, [this] { OnFirstPaint(); }, Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------- controls

QWidget* Dialog::GetItem(int id) const {
    const auto found = items_.find(id);
    return found != items_.end() ? found->second : nullptr;
}

std::string Dialog::GetItemText(int id) const {
    QWidget* w = GetItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        return ToStdString(edit->text());
    }
    if (auto* multi = qobject_cast<MultiLineEdit*>(w)) {
        return ToStdString(multi->Text());
    }
    if (auto* combo = qobject_cast<ComboBox*>(w)) {
        return ToStdString(combo->Text());
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return ToStdString(label->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return ToStdString(button->text());
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        return ToStdString(group->title());
    }
    // An unknown id, or a widget of none of these kinds, gives an empty string.
    return std::string();
}

void Dialog::SetItemText(int id, const std::string& text) {
    QWidget* w = GetItem(id);
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(value);
    } else if (auto* multi = qobject_cast<MultiLineEdit*>(w)) {
        multi->SetText(value);
    } else if (auto* combo = qobject_cast<ComboBox*>(w)) {
        combo->SetText(value);
    } else if (auto* forms = qobject_cast<FormsLabel*>(w)) {
        forms->SetCaption(value);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(value);
    }
}

void Dialog::EnableItem(int id, bool on) {
    if (QWidget* w = GetItem(id)) {
        w->setEnabled(on);
    }
}

bool Dialog::IsItemEnabled(int id) const {
    const QWidget* w = GetItem(id);
    return w != nullptr && w->isEnabled();
}

void Dialog::SetFocusTo(int id) {
    if (QWidget* w = GetItem(id)) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void Dialog::CheckButton(int id, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(GetItem(id));
    if (button == nullptr) {
        return;
    }
    QButtonGroup* group = button->group();
    if (group != nullptr && !on) {
        // An exclusive group keeps its checked button; let go of it for a moment.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    // Checking a grouped button goes straight through, and an exclusive group then unchecks its
    // other button itself.
    button->setChecked(on);
}

bool Dialog::IsButtonChecked(int id) const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetItem(id));
    return button != nullptr && button->isChecked();
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    // Every control in the id range is visited, and CheckButton ignores the ones that are not
    // buttons. A checkId outside the range unchecks the whole range and checks nothing.
    for (const auto& entry : items_) {
        if (entry.first >= firstId && entry.first <= lastId && entry.first != checkId) {
            CheckButton(entry.first, false);
        }
    }
    if (checkId >= firstId && checkId <= lastId) {
        CheckButton(checkId, true);
    }
}

int Dialog::GetCheckedRadioButton(int firstId, int lastId) const {
    for (const auto& entry : items_) {
        // With several checked buttons, the first one met in items_' order wins. 0 means that none
        // is checked.
        if (entry.first >= firstId && entry.first <= lastId && IsButtonChecked(entry.first)) {
            return entry.first;
        }
    }
    return 0;
}

ListBox* Dialog::GetListBox(int id) const { return qobject_cast<ListBox*>(GetItem(id)); }
ComboBox* Dialog::GetComboBox(int id) const { return qobject_cast<ComboBox*>(GetItem(id)); }
ReportListView* Dialog::GetListView(int id) const { return qobject_cast<ReportListView*>(GetItem(id)); }

int Dialog::ListAddString(int id, const std::string& text) {
    ListBox* list = GetListBox(id);
    return list != nullptr ? list->AddString(ToQString(text)) : -1;
}

void Dialog::ListAddStrings(int id, const std::vector<std::string>& texts) {
    if (ListBox* list = GetListBox(id)) {
        list->AddStrings(ToQStrings(texts));
    }
}

int Dialog::ListGetCount(int id) const {
    const ListBox* list = GetListBox(id);
    return list != nullptr ? list->count() : 0;
}

std::string Dialog::ListGetText(int id, int index) const {
    const ListBox* list = GetListBox(id);
    // An index outside 0 to count - 1 gives an empty string rather than touching a missing item.
    if (list == nullptr || index < 0 || index >= list->count()) {
        return std::string();
    }
    return ToStdString(list->item(index)->text());
}

void Dialog::ListDeleteString(int id, int index) {
    ListBox* list = GetListBox(id);
    if (list != nullptr && index >= 0 && index < list->count()) {
        // takeItem removes the row and hands it over, and delete frees it.
        delete list->takeItem(index);
    }
}

void Dialog::ListDeleteStrings(int id, const std::vector<int>& indexes) {
    if (ListBox* list = GetListBox(id)) {
        list->DeleteLines(indexes);
    }
}

void Dialog::ListResetContent(int id) {
    if (ListBox* list = GetListBox(id)) {
        list->clear();
    }
}

void Dialog::ListSetSel(int id, int index, bool on) {
    ListBox* list = GetListBox(id);
    if (list != nullptr && index >= 0 && index < list->count()) {
        list->item(index)->setSelected(on);
    }
}

std::vector<int> Dialog::ListGetSelItems(int id, int maxCount) const {
    const ListBox* list = GetListBox(id);
    std::vector<int> selected = list != nullptr ? list->SelectedIndexes() : std::vector<int>();
    // A negative maxCount means no limit. For example, selected rows {1, 4, 7} with maxCount 2
    // give {1, 4}.
    if (maxCount >= 0 && selected.size() > static_cast<std::size_t>(maxCount)) {
        selected.resize(static_cast<std::size_t>(maxCount));
    }
    return selected;
}

int Dialog::ComboAddString(int id, const std::string& text) {
    ComboBox* combo = GetComboBox(id);
    return combo != nullptr ? combo->AddString(ToQString(text)) : -1;
}

void Dialog::ComboAddStrings(int id, const std::vector<std::string>& texts) {
    if (ComboBox* combo = GetComboBox(id)) {
        combo->AddStrings(ToQStrings(texts));
    }
}

int Dialog::ComboGetCount(int id) const {
    const ComboBox* combo = GetComboBox(id);
    return combo != nullptr ? combo->Count() : 0;
}

std::string Dialog::ComboGetText(int id, int index) const {
    const ComboBox* combo = GetComboBox(id);
    return combo != nullptr ? ToStdString(combo->ItemText(index)) : std::string();
}

void Dialog::ComboSetCurSel(int id, int index) {
    if (ComboBox* combo = GetComboBox(id)) {
        combo->SetCurSel(index);
    }
}

int Dialog::ComboGetCurSel(int id) const {
    const ComboBox* combo = GetComboBox(id);
    return combo != nullptr ? combo->CurSel() : -1;
}

// ---------------------------------------------------------------- date boxes

namespace {

QDate ToQDate(const Date& date) { return QDate(date.year, date.month, date.day); }

}  // namespace

void Dialog::SetItemDate(int id, const Date& date) {
    if (auto* box = Item<QDateEdit>(id)) box->setDate(ToQDate(date));
}

Date Dialog::GetItemDate(int id) const {
    const auto* box = Item<QDateEdit>(id);
    // A missing or non-date control gives a default-constructed Date.
    if (box == nullptr) return Date{};
    const QDate date = box->date();
    return Date{date.year(), date.month(), date.day()};
}

void Dialog::SetItemDateRange(int id, const Date& earliest, const Date& latest) {
    if (auto* box = Item<QDateEdit>(id)) box->setDateRange(ToQDate(earliest), ToQDate(latest));
}

// ---------------------------------------------------------------- menu and messages

bool Dialog::EnableMenuItem(int commandId, bool on) {
    // Each menu call gives false when the dialog has no menu bar. Otherwise it passes on what the
    // menu's items report.
    return menuBar_ != nullptr && menuBar_->Items().Enable(commandId, on);
}

bool Dialog::SetMenuItemText(int commandId, const std::string& text) {
    return menuBar_ != nullptr && menuBar_->Items().SetText(commandId, text);
}

void Dialog::AddShortcut(const std::string& keys, int commandId) {
    // The shortcut is a child of the dialog and lives as long as it does. With Qt's default window
    // context, it fires only while this dialog's window is active.
    auto* shortcut = new QShortcut(QKeySequence(ToQString(keys)), this);
    connect(shortcut, &QShortcut::activated, this, [this, commandId] { SendCommand(commandId); });
}

bool Dialog::CheckMenuItem(int commandId, bool on) {
    return menuBar_ != nullptr && menuBar_->Items().Check(commandId, on);
}

bool Dialog::IsMenuItemEnabled(int commandId) const {
    return menuBar_ != nullptr && menuBar_->Items().IsEnabled(commandId);
}

bool Dialog::IsMenuItemChecked(int commandId) const {
    return menuBar_ != nullptr && menuBar_->Items().IsChecked(commandId);
}

void Dialog::FollowMenuCommand(int controlId, int commandId) {
    QWidget* control = GetItem(controlId);
    QAction* command = menuBar_ != nullptr ? menuBar_->Items().Action(commandId) : nullptr;
    if (control == nullptr || command == nullptr) {
        return;
    }
    // The control copies the action's enabled state now and again on every change of the action.
    // The connection ends with the control, which is its context object.
    control->setEnabled(command->isEnabled());
    connect(command, &QAction::changed, control, [control, command] { control->setEnabled(command->isEnabled()); });
}

int Dialog::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) {
    return GetUserInterface().MessageBox(this, text, caption, icon, buttons);
}

int Dialog::MessageBox(int textId, int captionId, MessageIcon icon, MessageButtons buttons) {
    // The ids are loaded through the string resources before the box is shown.
    return MessageBox(Text(textId), Text(captionId), icon, buttons);
}

std::string Dialog::Text(int stringId) { return LoadStringResource(stringId); }

void Dialog::RefuseAndTryAgain(int textId, int captionId) {
    MessageBox(textId, captionId, MessageIcon::Stop);
    // The box is shown and answered while the dialog is still up. The flag is set before
    // EndDialog, so it is already set when the run returns.
    anotherTry_ = true;
    EndDialog(kIdCancel);
}

}  // namespace vendriks::fw
