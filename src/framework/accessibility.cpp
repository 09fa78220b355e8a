#include "framework/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

#include "framework/forms_controls.h"
#include "framework/list_controls.h"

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

private:
    ComboBox* Combo() const { return static_cast<ComboBox*>(widget()); }
};

// A Forms label is read by its caption; one that reacts to a click is a
// link, and pressing it does what a click does. Qt asks for the interface
// while the label is still being built, so everything is read as it is now.
class FormsLabelAccessible : public QAccessibleWidget {
public:
    explicit FormsLabelAccessible(FormsLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override {
        return Label()->IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) {
            return Label()->text();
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
