/*
 * Plays a test's script as the program's user interface. The builder methods only append Steps to
 * a queue, and each UserInterface entry point (RunModal, MessageBox, TrackPopupMenu,
 * ChooseSaveFile, ShellOpen, Help) consumes the head step only when its kind and key fields match;
 * otherwise it records a gtest failure and answers with a refusal. RunModal pushes the dialog onto
 * modal_ and plays control steps on it through QTest key and mouse events until it has ended.
 * Calls raised while a step runs consume the following steps of the same queue. Play runs head
 * control steps outside a modal run, and the destructor reports leftovers through VerifyDone.
 */
#include "tests/support/ui_scripted_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

#include "framework/edit_box.h"
#include "framework/list_controls.h"
#include "framework/multi_line_edit.h"
#include "framework/report_list_view.h"
#include "framework/text.h"

namespace vendriks::test {

using Kind = ScriptedUser::Step::Kind;

namespace {
// A check box or radio button is clicked on its box, not its middle, which
// may lie beyond a short caption.
constexpr int kIndicatorX = 6;

// Only newline and carriage return are escaped, so a failure message stays on one line; quotes
// inside pass through unchanged. For example, a\nb becomes "a\nb" with a literal backslash.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Failure messages name a dialog by its template id and its quoted title, as in: dialog <id>
// "<title>".
std::string DescribeDialog(const fw::Dialog& dialog) {
    return "dialog " + std::to_string(dialog.TemplateId()) + " " + Quoted(fw::ToStdString(dialog.windowTitle()));
}

// Step::Describe uses this same format for Message steps, so the shown and expected lines of a
// "Wrong message box" failure can be compared field by field.
std::string DescribeMessage(const std::string& text, const std::string& caption, fw::MessageIcon icon,
                            fw::MessageButtons buttons) {
    return "message box " + Quoted(text) + ", caption " + Quoted(caption) + ", icon " + fw::DescribeIcon(icon) +
           ", buttons " + fw::DescribeButtons(buttons);
}

std::string DescribeHelp(fw::HelpCommand command) {
    switch (command) {
    case fw::HelpCommand::Contents:
        return "contents";
    case fw::HelpCommand::Context:
        return "context";
    case fw::HelpCommand::Quit:
        return "quit";
    }
    // Reached only for a value outside the three named commands.
    return "?";
}

// Each character is its own key click. A newline becomes a Return key. Any other character is sent
// with its upper-cased code as the key and the character itself as the event text, so 'a' goes as
// Key_A with text "a".
void SendText(QWidget* receiver, const QString& text) {
    for (QChar c : text) {
        if (c == QChar('\n')) {
            QTest::keyClick(receiver, Qt::Key_Return);
            continue;
        }
        const auto code = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, receiver, code, QString(c), Qt::NoModifier);
    }
}
}  // namespace

// Posted and pending events run three times over, so that work posted while handling one round
// still gets its turn.
void ProcessEvents() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Only a dialog of the template that is visible and not ended counts; the first such top-level
// widget is returned.
fw::Dialog* OpenWindow(int templateId) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<fw::Dialog*>(w);
        if (dialog != nullptr && dialog->TemplateId() == templateId && !dialog->HasEnded() && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

void TypeInto(QWidget* control, const std::string& text, bool replace) {
    QWidget* receiver = control;
    // A combo box takes typing in its edit when it has one, and otherwise in its drop-down.
    if (auto* combo = qobject_cast<fw::ComboBox*>(control)) {
        receiver = combo->Edit() != nullptr ? static_cast<QWidget*>(combo->Edit()) : combo->DropDown();
    }
    // The receiver gets focus before any keys arrive, as it would from a person clicking into it.
    receiver->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(receiver)) {
        // Replacing selects everything, so the first typed key overwrites it. Appending moves the
        // cursor to the end instead.
        if (replace) {
            edit->selectAll();
        } else {
            edit->end(false);
        }
        // An empty replacement types no keys at all, so Backspace is what clears the selected
        // text.
        if (replace && text.empty() && edit->hasSelectedText()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
    } else if (auto* multi = qobject_cast<fw::MultiLineEdit*>(receiver)) {
        if (replace) {
            multi->selectAll();
        } else {
            multi->moveCursor(QTextCursor::End);
        }
        if (replace && text.empty() && multi->textCursor().hasSelection()) {
            QTest::keyClick(multi, Qt::Key_Backspace);
        }
    }
    // A receiver that is neither kind of edit gets the keys with no selection or cursor placement
    // beforehand.
    SendText(receiver, fw::ToQString(text));
}

void ClickOn(QWidget* control, Qt::MouseButton button, QPoint pos) {
    // A null pos means the default point. A check box or radio button is clicked at x 6 and half
    // its height; for example, a 20-pixel-tall box is clicked at (6, 10). Any other control is
    // clicked at its center.
    if (pos.isNull()) {
        const bool boxed = qobject_cast<QCheckBox*>(control) != nullptr || qobject_cast<QRadioButton*>(control) != nullptr;
        pos = boxed ? QPoint(kIndicatorX, control->height() / 2) : control->rect().center();
    }
    QTest::mouseClick(control, button, Qt::NoModifier, pos);
}

// Gives the text used in failure messages. Dialog steps show only the template id.
std::string ScriptedUser::Step::Describe() const {
    std::ostringstream out;
    switch (kind) {
    case Kind::Dialog:
        out << "dialog " << id;
        break;
    case Kind::Message:
        out << DescribeMessage(text, caption, icon, buttons);
        break;
    case Kind::Popup:
        out << "pop-up menu " << Quoted(text) << " choosing " << id;
        break;
    case Kind::SaveFile:
        out << "save file chooser " << Quoted(caption) << " answered " << Quoted(text);
        break;
    case Kind::Shell:
        out << "shell open " << Quoted(text);
        break;
    case Kind::Help:
        out << "help " << DescribeHelp(help);
        break;
    case Kind::Type:
    case Kind::TypeMore:
        out << "type " << Quoted(text) << " into control " << id;
        break;
    case Kind::Click:
        out << "click control " << id;
        break;
    case Kind::Key:
        out << "key " << key;
        break;
    case Kind::Shortcut:
        out << "shortcut " << key;
        break;
    case Kind::SelectLines:
        out << "select lines of list " << id;
        break;
    case Kind::SelectCombo:
        out << "select line " << answer << " of combo box " << id;
        break;
    case Kind::ClickRow:
        out << "click row " << answer << " of list " << id;
        break;
    case Kind::RightClickRow:
        out << "right-click row " << answer << " of list " << id;
        break;
    case Kind::ClickHeader:
        out << "click header " << answer << " of list " << id;
        break;
    case Kind::ChooseMenu:
        out << "choose menu command " << id;
        break;
    case Kind::Close:
        out << "close the window";
        break;
    case Kind::Do:
        out << "scripted action";
        break;
    }
    // window is nonzero only for control steps added after In(); appear steps always keep 0.
    if (window != 0) {
        out << " in window " << window;
    }
    return out.str();
}

// From here until destruction, the program's UserInterface calls reach this object.
ScriptedUser::ScriptedUser() { fw::SetUserInterface(this); }

ScriptedUser::~ScriptedUser() {
    // Leftover steps fail the test first; the interface is then cleared so later calls do not
    // reach a destroyed object.
    VerifyDone();
    fw::SetUserInterface(nullptr);
}

ScriptedUser& ScriptedUser::Add(Step step) {
    if (step.kind == Kind::Dialog) {
        window_ = 0;  // a new modal dialog takes the steps that follow
    }
    // Only control kinds take the current window_. Appear steps are matched wherever they arise.
    // For example, In(5).Click(1).ExpectDialog(7).Click(2) gives the first click window 5 and the
    // second window 0, which is the new modal dialog.
    if (step.kind != Kind::Dialog && step.kind != Kind::Message && step.kind != Kind::Popup &&
        step.kind != Kind::SaveFile && step.kind != Kind::Shell && step.kind != Kind::Help) {
        step.window = window_;
    }
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedUser& ScriptedUser::ExpectDialog(int templateId) {
    Step s;
    s.kind = Kind::Dialog;
    s.id = templateId;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ExpectMessage(const std::string& text, const std::string& caption, fw::MessageIcon icon,
                                          fw::MessageButtons buttons, int answer) {
    Step s;
    s.kind = Kind::Message;
    s.text = text;
    s.caption = caption;
    s.icon = icon;
    s.buttons = buttons;
    s.answer = answer;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::WhileShown(std::function<void()> action) {
    // WhileShown attaches to the last step added, which must be a Message step; otherwise the test
    // fails and nothing is attached.
    if (steps_.empty() || steps_.back().kind != Kind::Message) {
        ADD_FAILURE() << "WhileShown follows ExpectMessage";
        return *this;
    }
    steps_.back().whileShown = std::move(action);
    return *this;
}

ScriptedUser& ScriptedUser::ExpectPopup(const std::string& menuName, int commandId,
                                        std::function<void(const fw::PopupMenu&)> check) {
    Step s;
    s.kind = Kind::Popup;
    s.text = menuName;
    s.id = commandId;
    // check runs in TrackPopupMenu before the command is chosen.
    s.checkPopup = std::move(check);
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ExpectShell(const std::string& target) {
    Step s;
    s.kind = Kind::Shell;
    s.text = target;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ExpectSaveFile(const std::string& caption, const std::string& path) {
    Step s;
    s.kind = Kind::SaveFile;
    s.caption = caption;
    s.text = path;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ExpectHelp(fw::HelpCommand command) {
    Step s;
    s.kind = Kind::Help;
    s.help = command;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::In(int templateId) {
    // Sets the window only for steps added later and adds no step itself; an ExpectDialog resets
    // it to 0.
    window_ = templateId;
    return *this;
}

ScriptedUser& ScriptedUser::Type(int controlId, const std::string& text) {
    Step s;
    s.kind = Kind::Type;
    s.id = controlId;
    s.text = text;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::TypeMore(int controlId, const std::string& text) {
    Step s;
    s.kind = Kind::TypeMore;
    s.id = controlId;
    s.text = text;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::Click(int controlId) {
    Step s;
    s.kind = Kind::Click;
    s.id = controlId;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::PressKey(int key, Qt::KeyboardModifiers modifiers) {
    Step s;
    s.kind = Kind::Key;
    s.key = key;
    s.modifiers = modifiers;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::PressShortcut(int key, Qt::KeyboardModifiers modifiers) {
    Step s;
    s.kind = Kind::Shortcut;
    s.key = key;
    s.modifiers = modifiers;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::SelectListLines(int controlId, std::vector<int> lines) {
    Step s;
    s.kind = Kind::SelectLines;
    s.id = controlId;
    // Lines are clicked in this order: the first with a plain click, the rest with Ctrl held.
    s.lines = std::move(lines);
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::SelectComboLine(int controlId, int index) {
    Step s;
    s.kind = Kind::SelectCombo;
    s.id = controlId;
    // The answer field carries the index of the line.
    s.answer = index;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ClickListRow(int controlId, int row) {
    Step s;
    s.kind = Kind::ClickRow;
    s.id = controlId;
    // The answer field carries the row; a negative row clicks below the rows.
    s.answer = row;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::RightClickListRow(int controlId, int row) {
    Step s;
    s.kind = Kind::RightClickRow;
    s.id = controlId;
    s.answer = row;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ClickHeader(int controlId, int column, Qt::MouseButton button) {
    Step s;
    s.kind = Kind::ClickHeader;
    s.id = controlId;
    // The answer field carries the column, and button says which mouse button clicks the header.
    s.answer = column;
    s.button = button;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::ChooseMenu(int commandId) {
    Step s;
    s.kind = Kind::ChooseMenu;
    s.id = commandId;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::CloseWindow() {
    Step s;
    s.kind = Kind::Close;
    return Add(std::move(s));
}

ScriptedUser& ScriptedUser::Do(std::function<void(fw::Dialog&)> action) {
    Step s;
    s.kind = Kind::Do;
    s.action = std::move(action);
    return Add(std::move(s));
}

// ---------------------------------------------------------------- playing

bool ScriptedUser::HeadIsControlStep() const {
    // An empty script, or one whose head is any of the six appear kinds, ends both Play and
    // RunModal's step loop.
    if (steps_.empty()) {
        return false;
    }
    switch (steps_.front().kind) {
    case Kind::Dialog:
    case Kind::Message:
    case Kind::Popup:
    case Kind::SaveFile:
    case Kind::Shell:
    case Kind::Help:
        return false;
    default:
        return true;
    }
}

std::string ScriptedUser::DescribeHead() const {
    // This is appended to every "Unexpected ..." failure, so the report shows what the script
    // wanted instead.
    return steps_.empty() ? std::string("the script has no more steps") : "the next step is " + steps_.front().Describe();
}

fw::Dialog* ScriptedUser::TargetOf(const Step& step) const {
    // Window 0 means the innermost modal dialog, which is the back of modal_, or nullptr when no
    // modal run is active.
    if (step.window == 0) {
        return modal_.empty() ? nullptr : modal_.back();
    }
    // Otherwise the first visible top-level dialog of the named template is used.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        auto* dialog = qobject_cast<fw::Dialog*>(w);
        if (dialog != nullptr && dialog->TemplateId() == step.window && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

void ScriptedUser::Play() {
    while (HeadIsControlStep()) {
        // The step is copied before it is popped, so it survives the pop. Popping before playing
        // puts the following steps at the head for any dialog or message box the step raises.
        const Step step = steps_.front();
        steps_.pop_front();
        PlayControlStep(step);
    }
}

void ScriptedUser::PlayControlStep(const Step& step) {
    fw::Dialog* dialog = TargetOf(step);
    if (dialog == nullptr) {
        ADD_FAILURE() << "Scripted step \"" << step.Describe() << "\" has no open window to act on";
        return;
    }
    // Control id 0 means no control is looked up.
    QWidget* control = step.id != 0 ? dialog->GetItem(step.id) : nullptr;
    // Key, Shortcut, ChooseMenu, Close and Do act on the window itself. Every other kind fails
    // when the control is missing.
    const bool needsControl = step.kind != Kind::Key && step.kind != Kind::Shortcut && step.kind != Kind::ChooseMenu &&
                              step.kind != Kind::Close && step.kind != Kind::Do;
    if (needsControl && control == nullptr) {
        ADD_FAILURE() << DescribeDialog(*dialog) << " has no control " << step.id << " for \"" << step.Describe()
                      << "\"";
        return;
    }
    // Click is exempt from the enabled check; every other control step fails on a disabled
    // control.
    if (needsControl && step.kind != Kind::Click && !control->isEnabled()) {
        ADD_FAILURE() << "control " << step.id << " of " << DescribeDialog(*dialog) << " is disabled for \""
                      << step.Describe() << "\"";
        return;
    }
    switch (step.kind) {
    case Kind::Type:
    case Kind::TypeMore:
        TypeInto(control, step.text, step.kind == Kind::Type);
        break;
    case Kind::Click:
        ClickOn(control);
        break;
    case Kind::Key: {
        // An open menu takes the keys first, as it holds the keyboard.
        QWidget* receiver = QApplication::activePopupWidget();
        if (receiver == nullptr) {
            // Without an open menu, the key goes to the dialog's focused widget, or to the dialog
            // itself when nothing has focus.
            receiver = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
        }
        QTest::keyClick(receiver, static_cast<Qt::Key>(step.key), step.modifiers);
        break;
    }
    case Kind::Shortcut:
        // The dialog is made active and the key is sent to its QWindow, so it arrives the way a
        // key from the keyboard does rather than straight to one widget.
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog->windowHandle(), static_cast<Qt::Key>(step.key), step.modifiers);
        break;
    case Kind::SelectLines: {
        auto* list = qobject_cast<QListWidget*>(control);
        if (list == nullptr) {
            ADD_FAILURE() << "control " << step.id << " is not a list box";
            break;
        }
        // The selection is cleared first, so the result is exactly the listed lines.
        list->clearSelection();
        bool first = true;
        for (int line : step.lines) {
            QListWidgetItem* item = list->item(line);
            if (item == nullptr) {
                ADD_FAILURE() << "list box " << step.id << " has no line " << line;
                // A missing line fails, but the remaining lines are still clicked.
                continue;
            }
            // The item is scrolled into view so that its visualItemRect lies inside the viewport
            // before the click.
            list->scrollToItem(item);
            const Qt::KeyboardModifiers modifiers = first ? Qt::NoModifier : Qt::ControlModifier;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
            first = false;
        }
        break;
    }
    case Kind::SelectCombo: {
        auto* combo = qobject_cast<fw::ComboBox*>(control);
        // The index is checked against Count before either way of choosing.
        if (combo == nullptr || step.answer < 0 || step.answer >= combo->Count()) {
            ADD_FAILURE() << "combo box " << step.id << " has no line " << step.answer;
            break;
        }
        // A combo box that shows its list is clicked on the line. A drop-down combo has its
        // current index set directly, without opening a pop-up.
        if (combo->List() != nullptr) {
            QListWidget* list = combo->List();
            list->scrollToItem(list->item(step.answer));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(step.answer)).center());
        } else {
            combo->DropDown()->setCurrentIndex(step.answer);
        }
        break;
    }
    case Kind::ClickRow:
    case Kind::RightClickRow: {
        auto* view = qobject_cast<fw::ReportListView*>(control);
        if (view == nullptr) {
            ADD_FAILURE() << "control " << step.id << " is not a list view";
            break;
        }
        // Any negative row uses this point. For example, a 200-pixel-tall viewport gives (1, 198).
        QPoint pos(1, view->viewport()->height() - 2);  // below the rows
        if (step.answer >= 0) {
            // The row is scrolled into view first so that RowRect describes where it is shown; an
            // invalid rect means there is no such row.
            view->scrollTo(view->model()->index(step.answer, 0));
            const QRect row = view->RowRect(step.answer);
            if (!row.isValid()) {
                ADD_FAILURE() << "list view " << step.id << " has no row " << step.answer;
                break;
            }
            pos = row.center();
        }
        const Qt::MouseButton button = step.kind == Kind::ClickRow ? Qt::LeftButton : Qt::RightButton;
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, pos);
        break;
    }
    case Kind::ClickHeader: {
        auto* view = qobject_cast<fw::ReportListView*>(control);
        if (view == nullptr || step.answer < 0 || step.answer >= view->ColumnCount()) {
            ADD_FAILURE() << "list view " << step.id << " has no column " << step.answer;
            break;
        }
        QHeaderView* header = view->header();
        // The click lands in the middle of the section. For example, a section at 100 that is 60
        // wide, in a header 20 high, is clicked at (130, 10).
        const QPoint pos(header->sectionViewportPosition(step.answer) + header->sectionSize(step.answer) / 2,
                         header->height() / 2);
        QTest::mouseClick(header->viewport(), step.button, Qt::NoModifier, pos);
        break;
    }
    case Kind::ChooseMenu: {
        fw::MenuBar* bar = dialog->GetMenuBar();
        // The item is looked up in the dialog's menu bar. A missing bar or item fails, a disabled
        // item fails, and only an enabled item is triggered.
        QAction* action = bar != nullptr ? bar->Items().Action(step.id) : nullptr;
        if (action == nullptr) {
            ADD_FAILURE() << DescribeDialog(*dialog) << " has no menu item " << step.id;
        } else if (!action->isEnabled()) {
            ADD_FAILURE() << "menu item " << step.id << " of " << DescribeDialog(*dialog) << " is grayed";
        } else {
            action->trigger();
        }
        break;
    }
    case Kind::Close:
        dialog->close();
        break;
    case Kind::Do:
        step.action(*dialog);
        break;
    default:
        break;
    }
    // Events run after every step, so its effects are in place before the next step or RunModal's
    // HasEnded check.
    ProcessEvents();
}

int ScriptedUser::RunModal(fw::Dialog& dialog) {
    // The head must be a Dialog step for this same template. Otherwise the test fails and the
    // dialog is ended with Cancel without being shown.
    if (steps_.empty() || steps_.front().kind != Kind::Dialog || steps_.front().id != dialog.TemplateId()) {
        ADD_FAILURE() << "Unexpected " << DescribeDialog(dialog) << "; " << DescribeHead();
        dialog.EndDialog(fw::kIdCancel);
        return fw::kIdCancel;
    }
    steps_.pop_front();
    // Initialisation may end the dialog by itself. Its result is then returned without showing it
    // or playing any steps.
    dialog.InitialiseForRun();
    if (dialog.HasEnded()) {
        return dialog.ResultCode();
    }
    // Once pushed, the dialog is the target of control steps with window 0 until its run returns.
    modal_.push_back(&dialog);
    dialog.show();
    dialog.activateWindow();
    ProcessEvents();
    while (!dialog.HasEnded()) {
        // A dialog that is still open when the head is no longer a control step fails the test and
        // is ended with Cancel.
        if (!HeadIsControlStep()) {
            ADD_FAILURE() << DescribeDialog(dialog) << " is still open after its steps; " << DescribeHead();
            dialog.EndDialog(fw::kIdCancel);
            break;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        PlayControlStep(step);
    }
    // The dialog is popped before hiding, so any enclosing modal dialog becomes the target again.
    modal_.pop_back();
    dialog.hide();
    return dialog.ResultCode();
}

int ScriptedUser::MessageBox(QWidget* /*owner*/, const std::string& text, const std::string& caption,
                             fw::MessageIcon icon, fw::MessageButtons buttons) {
    // On a mismatch, a Yes/No box is answered No and any other box is answered Ok.
    const int refusal = buttons == fw::MessageButtons::YesNo ? fw::kIdNo : fw::kIdOk;
    const std::string shown = DescribeMessage(text, caption, icon, buttons);
    if (steps_.empty() || steps_.front().kind != Kind::Message) {
        ADD_FAILURE() << "Unexpected " << shown << "; " << DescribeHead();
        return refusal;
    }
    const Step step = steps_.front();
    // The step is popped before the comparison, so a wrong message box still consumes it.
    steps_.pop_front();
    if (step.text != text || step.caption != caption || step.icon != icon || step.buttons != buttons) {
        ADD_FAILURE() << "Wrong message box:\n  shown:    " << shown << "\n  expected: " << step.Describe();
        return refusal;
    }
    if (step.whileShown) {
        // The action runs while the box counts as shown, before the answer is returned. Anything
        // it raises consumes the following steps.
        step.whileShown();
    }
    // Returns the scripted answer, which is Ok unless ExpectMessage was given another.
    return step.answer;
}

int ScriptedUser::TrackPopupMenu(QWidget* /*owner*/, fw::PopupMenu& menu, const QPoint& globalPos) {
    // The position is recorded even for an unexpected menu.
    lastPopupPos_ = globalPos;
    if (steps_.empty() || steps_.front().kind != Kind::Popup || steps_.front().text != menu.Name()) {
        ADD_FAILURE() << "Unexpected pop-up menu " << Quoted(menu.Name()) << "; " << DescribeHead();
        return 0;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    if (step.checkPopup) {
        step.checkPopup(menu);
    }
    // Command 0 dismisses the menu, answering 0 after check has run.
    if (step.id == 0) {
        return 0;
    }
    // Choose failing means no enabled item has this id; the test fails and the menu answers 0.
    if (!menu.Choose(step.id)) {
        ADD_FAILURE() << "Pop-up menu " << Quoted(menu.Name()) << " has no enabled item " << step.id;
        return 0;
    }
    return menu.ChosenCommand();
}

// Matched on the caption only; the suggested name and filters are ignored, and an unexpected
// chooser gets the empty path.
std::string ScriptedUser::ChooseSaveFile(QWidget* /*owner*/, const std::string& caption,
                                         const std::string& /*suggestedName*/, const std::string& /*filters*/) {
    if (steps_.empty() || steps_.front().kind != Kind::SaveFile || steps_.front().caption != caption) {
        ADD_FAILURE() << "Unexpected save file chooser " << Quoted(caption) << "; " << DescribeHead();
        return std::string();
    }
    const std::string path = steps_.front().text;
    steps_.pop_front();
    return path;
}

// The target must match exactly; nothing is actually opened.
void ScriptedUser::ShellOpen(const std::string& target) {
    if (steps_.empty() || steps_.front().kind != Kind::Shell || steps_.front().text != target) {
        ADD_FAILURE() << "Unexpected shell open " << Quoted(target) << "; " << DescribeHead();
        return;
    }
    steps_.pop_front();
}

// Matched on the command only; contextId is ignored.
void ScriptedUser::Help(QWidget* /*owner*/, fw::HelpCommand command, int /*contextId*/) {
    if (steps_.empty() || steps_.front().kind != Kind::Help || steps_.front().help != command) {
        ADD_FAILURE() << "Unexpected help " << DescribeHelp(command) << "; " << DescribeHead();
        return;
    }
    steps_.pop_front();
}

void ScriptedUser::VerifyDone() {
    // Each leftover step gets its own failure.
    for (const Step& step : steps_) {
        ADD_FAILURE() << "Scripted step never used: " << step.Describe();
    }
    // Clearing the queue and window_ lets the same user take a new script; modal_ is left as it
    // is.
    steps_.clear();
    window_ = 0;
}

}  // namespace vendriks::test
