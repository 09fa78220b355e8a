#include "framework/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <algorithm>

#include "framework/dialog.h"
#include "framework/forms_controls.h"
#include "framework/help_viewer.h"
#include "framework/list_controls.h"
#include "framework/message_box_dialog.h"

namespace vendriks::fw {

QString WithoutMnemonic(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar('&') && i + 1 < text.size()) {
            ++i;
        }
        result.append(text[i]);
    }
    return result;
}

namespace {

// Our radio buttons leave exclusivity to their button group, and Qt takes a
// checkable button that is not auto-exclusive for a check box.
class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty()) {
            return WithoutMnemonic(Button()->text());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        return Button()->isEnabled() ? QStringList{toggleAction()} : QStringList();
    }

    void doAction(const QString& action) override {
        if (Button()->isEnabled() && (action == toggleAction() || action == pressAction())) {
            Button()->click();
        }
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// A simple combo is an edit field with its list always open under it: one
// combo box with the edit and the list inside, as the desktop shows it. A
// drop-down list keeps Qt's own combo box inside a plain pane.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(ComboBox* combo) : QAccessibleWidget(combo) {}

    QAccessible::Role role() const override {
        return Combo()->GetStyle() == ComboBox::Style::Simple ? QAccessible::ComboBox : QAccessible::Client;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && Combo()->GetStyle() == ComboBox::Style::Simple) {
            return Combo()->Text();
        }
        return QAccessibleWidget::text(t);
    }

    // The pane of a drop-down list never takes the focus itself: it hands
    // it to the list inside.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Combo()->GetStyle() == ComboBox::Style::DropDownList) {
            s.focusable = false;
            s.focused = false;
        }
        return s;
    }

private:
    ComboBox* Combo() const { return static_cast<ComboBox*>(widget()); }
};

// A drop-down list is named by the caption beside it, as any input is, and
// its value is the chosen line (Qt would name it by the chosen line). The
// list that drops down is its one child.
class DropDownListAccessible : public QAccessibleWidget {
public:
    explicit DropDownListAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Box()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Box()->view()->isVisible();
        return s;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// Between a caption and its value in a value's name.
constexpr const char* kCaptionValueSeparator = ": ";

// The caption a Forms label shows its value under: the Forms label made
// just before it in the window, when that one is a caption ("Bill Count:").
QString ValueCaption(const FormsLabel* label) {
    const QWidget* parent = label->parentWidget();
    if (parent == nullptr || label->IsLink()) {
        return QString();
    }
    const QObjectList& siblings = parent->children();
    const qsizetype at = siblings.indexOf(const_cast<FormsLabel*>(label));
    const auto* before = at > 0 ? qobject_cast<const FormsLabel*>(siblings[at - 1]) : nullptr;
    if (before == nullptr || before->IsLink() || !before->text().trimmed().endsWith(QChar(':'))) {
        return QString();
    }
    return CaptionName(before->text());
}

// A Forms label is read by its caption, and a value by its caption too
// ("Bill Count: 3"); one that reacts to a click is a link, and pressing it
// does what a click does. Qt asks for the interface while the label is
// still being built, so everything is read as it is now.
class FormsLabelAccessible : public QAccessibleWidget {
public:
    explicit FormsLabelAccessible(FormsLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override {
        return Label()->IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) {
            const QString caption = ValueCaption(Label());
            return caption.isEmpty() ? Label()->text()
                                     : caption + QLatin1String(kCaptionValueSeparator) + Label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = Label()->IsLink();
        return s;
    }

    QStringList actionNames() const override {
        return Label()->IsLink() && Label()->isEnabled() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString& action) override {
        if (Label()->IsLink() && action == pressAction()) {
            Label()->Click();
        }
    }

private:
    FormsLabel* Label() const { return static_cast<FormsLabel*>(widget()); }
};

// A Forms button is named by its caption without the blanks that space it
// from its picture.
class FormsButtonAccessible : public QAccessibleWidget {
public:
    explicit FormsButtonAccessible(FormsButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty()) {
            return WithoutMnemonic(Button()->text()).trimmed();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = Button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        return Button()->isEnabled() ? QStringList{pressAction()} + QAccessibleWidget::actionNames()
                                     : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (Button()->isEnabled()) {
                Button()->animateClick();  // after the reader's call returns, as Qt's own buttons do
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    FormsButton* Button() const { return static_cast<FormsButton*>(widget()); }
};

// A dialog is a dialog to a screen reader; the application's window, which
// runs as an ordinary window, is a window (a frame).
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Window ? QAccessible::Window : QAccessible::Dialog;
    }
};

// A message box is an alert, which a screen reader reads out whole as it
// opens: its caption, then its text, which is its value.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(MessageBoxDialog* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const auto* label = qobject_cast<const QLabel*>(Box()->GetItem(MessageBoxDialog::kTextId));
            return label != nullptr ? label->text() : QString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    const MessageBoxDialog* Box() const { return static_cast<const MessageBoxDialog*>(widget()); }
};

// The help text is a document named by its title, read through the text
// interface as a screen reader reads any document.
class HelpDocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpDocumentAccessible(QTextBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Browser()->accessibleName().isEmpty()) {
            const QString title = Browser()->documentTitle();
            return title.isEmpty() ? Browser()->window()->windowTitle() : title;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // ---- QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Browser()->textCursor();
        *start = index == 0 && cursor.hasSelection() ? cursor.selectionStart() : 0;
        *end = index == 0 && cursor.hasSelection() ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override {
        QTextCursor cursor = Browser()->textCursor();
        cursor.clearSelection();
        Browser()->setTextCursor(cursor);
    }
    void setSelection(int /*index*/, int start, int end) override {
        QTextCursor cursor = CursorAt(start);
        cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override { Browser()->setTextCursor(CursorAt(position)); }
    // The plain text has one character for each position of the document.
    QString text(int start, int end) const override {
        const int from = Clamped(start);
        return Browser()->toPlainText().mid(from, std::max(0, Clamped(end) - from));
    }
    int characterCount() const override { return Browser()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        const QRect at = Browser()->cursorRect(CursorAt(offset));
        return QRect(Browser()->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Browser()->cursorForPosition(Browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int /*end*/) override {
        Browser()->setTextCursor(CursorAt(start));
        Browser()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return QString();
    }

private:
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor CursorAt(int offset) const {
        QTextCursor cursor(Browser()->document());
        cursor.setPosition(Clamped(offset));
        return cursor;
    }
};

bool Is(const QString& className, const QMetaObject& meta) { return className == QLatin1String(meta.className()); }

// Qt asks the factories for each class of the object's hierarchy, most
// derived first, before its own interfaces.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QRadioButton")) {
        if (auto* radio = qobject_cast<QRadioButton*>(object)) {
            return new RadioButtonAccessible(radio);
        }
    } else if (className == QLatin1String(ComboBox::staticMetaObject.className())) {
        if (auto* combo = qobject_cast<ComboBox*>(object)) {
            return new ComboBoxAccessible(combo);
        }
    } else if (className == QLatin1String(FormsLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<FormsLabel*>(object)) {
            return new FormsLabelAccessible(label);
        }
    } else if (Is(className, FormsButton::staticMetaObject)) {
        if (auto* button = qobject_cast<FormsButton*>(object)) {
            return new FormsButtonAccessible(button);
        }
    } else if (Is(className, MessageBoxDialog::staticMetaObject)) {
        if (auto* box = qobject_cast<MessageBoxDialog*>(object)) {
            return new MessageBoxAccessible(box);
        }
    } else if (Is(className, Dialog::staticMetaObject) || Is(className, HelpViewer::staticMetaObject)) {
        if (auto* window = qobject_cast<QWidget*>(object)) {
            return new DialogAccessible(window);
        }
    } else if (Is(className, QComboBox::staticMetaObject)) {
        auto* box = qobject_cast<QComboBox*>(object);
        if (box != nullptr && qobject_cast<ComboBox*>(box->parent()) != nullptr) {
            return new DropDownListAccessible(box);
        }
    } else if (Is(className, QTextBrowser::staticMetaObject)) {
        auto* browser = qobject_cast<QTextBrowser*>(object);
        if (browser != nullptr && qobject_cast<HelpViewer*>(browser->parent()) != nullptr) {
            return new HelpDocumentAccessible(browser);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)installed;
}

QString CaptionName(const QString& caption) {
    QString name = WithoutMnemonic(caption).trimmed();
    while (name.endsWith(QChar(':')) || name.endsWith(QChar('.'))) {
        name.chop(1);
        name = name.trimmed();
    }
    return name;
}

}  // namespace vendriks::fw
