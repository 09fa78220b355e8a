#include "framework/template_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "framework/accessibility.h"
#include "framework/bar_chart.h"
#include "framework/edit_box.h"
#include "framework/forms_controls.h"
#include "framework/group_box_style.h"
#include "framework/list_controls.h"
#include "framework/multi_line_edit.h"
#include "framework/report_list_view.h"
#include "framework/resources.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {

// What making one control needs: its template, where it goes, and where its
// events go. The radio group is the one the last radio button opened.
struct ControlMaker {
    const ControlTemplate& c;
    QWidget* client;
    const QFont& font;
    const ControlEvents& events;
    QButtonGroup*& radioGroup;
    BuiltControls& built;
};

bool Has(const ControlTemplate& c, std::uint32_t style) { return (c.style & style) != 0; }

Qt::Alignment TextAlignment(std::uint32_t style) {
    if ((style & kCentre) != 0) {
        return Qt::AlignHCenter;
    }
    return (style & kRight) != 0 ? Qt::AlignRight : Qt::AlignLeft;
}

QWidget* MakeFormsLabel(const ControlMaker& m) {
    auto* label = new FormsLabel(m.c, m.font, m.client);
    QObject::connect(label, &FormsLabel::Clicked, label, [click = m.events.click, id = m.c.id] { click(id); });
    return label;
}

QWidget* MakeFormsButton(const ControlMaker& m) {
    auto* button = new FormsButton(m.c, m.font, m.client);
    QObject::connect(button, &QPushButton::clicked, button, [click = m.events.click, id = m.c.id] { click(id); });
    return button;
}

QWidget* MakeStatic(const ControlMaker& m) {
    auto* label = new QLabel(ToQString(m.c.text), m.client);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(TextAlignment(m.c.style) | Qt::AlignTop);
    if (Has(m.c, kBorder | kSunken)) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    return label;
}

QWidget* MakeGroupBox(const ControlMaker& m) {
    auto* group = new QGroupBox(ToQString(m.c.text), m.client);
    auto* style = new GroupBoxStyle;
    style->setParent(group);
    group->setStyle(style);
    group->setFocusPolicy(Qt::NoFocus);
    group->lower();  // a frame drawn over the controls it frames would hide them
    return group;
}

QWidget* MakeIcon(const ControlMaker& m) {
    auto* label = new QLabel(m.client);
    label->setPixmap(LoadIconResource(m.c.iconId).pixmap(kIconControlSize, kIconControlSize));
    return label;
}

QWidget* MakePushButton(const ControlMaker& m) {
    auto* button = new QPushButton(ToQString(m.c.text), m.client);
    button->setAutoDefault(false);
    button->setDefault(Has(m.c, kDefault));
    QObject::connect(button, &QPushButton::clicked, button, [command = m.events.command, id = m.c.id] { command(id); });
    return button;
}

// A read-only field shows on the dialog's own background, so it does not
// look like a place to type.
void ShowAsReadOnly(QWidget* edit) {
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    edit->setPalette(colours);
}

QWidget* MakeMultiLineEdit(const ControlMaker& m) {
    auto* edit = new MultiLineEdit(m.client);
    edit->SetWantReturn(Has(m.c, kWantReturn));
    edit->SetUpperCase(Has(m.c, kUpperCase));
    edit->SetNoScroll(Has(m.c, kNoScroll));
    edit->SetMaxChars(m.c.maxChars);
    edit->setReadOnly(Has(m.c, kReadOnly));
    edit->setAlignment(TextAlignment(m.c.style));
    if (!Has(m.c, kBorder | kSunken)) {
        edit->setFrameStyle(QFrame::NoFrame);
    }
    return edit;
}

QWidget* MakeEdit(const ControlMaker& m) {
    if (Has(m.c, kMultiLine)) {
        return MakeMultiLineEdit(m);
    }
    auto* edit = new EditBox(m.client);
    edit->SetUpperCase(Has(m.c, kUpperCase));
    edit->SetNoScroll(Has(m.c, kNoScroll));
    edit->setReadOnly(Has(m.c, kReadOnly));
    edit->setAlignment(TextAlignment(m.c.style) | Qt::AlignVCenter);
    edit->setFrame(Has(m.c, kBorder | kSunken));
    if (Has(m.c, kPassword)) {
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->SetMaxChars(m.c.maxChars);
    edit->setText(ToQString(m.c.text));
    return edit;
}

QWidget* MakeComboBox(const ControlMaker& m) {
    const auto style = Has(m.c, kSimpleCombo) ? ComboBox::Style::Simple : ComboBox::Style::DropDownList;
    auto* combo = new ComboBox(style, Has(m.c, kSorted), m.client);
    if (combo->Edit() != nullptr) {
        combo->Edit()->SetUpperCase(Has(m.c, kUpperCase));
        combo->Edit()->SetNoScroll(Has(m.c, kNoScroll));
        combo->Edit()->SetMaxChars(m.c.maxChars);
    }
    return combo;
}

QWidget* MakeListBox(const ControlMaker& m) { return new ListBox(Has(m.c, kSorted), Has(m.c, kExtendedSel), m.client); }

QWidget* MakeCheckBox(const ControlMaker& m) {
    auto* box = new QCheckBox(ToQString(m.c.text), m.client);
    box->setChecked(Has(m.c, kChecked));
    QObject::connect(box, &QCheckBox::clicked, box, [command = m.events.command, id = m.c.id] { command(id); });
    return box;
}

// Radio buttons that follow each other form one group, up to the next that
// starts a group.
QWidget* MakeRadioButton(const ControlMaker& m) {
    auto* radio = new QRadioButton(ToQString(m.c.text), m.client);
    radio->setAutoExclusive(false);
    if (m.radioGroup == nullptr) {
        m.radioGroup = new QButtonGroup(m.events.groupOwner);
        m.radioGroup->setExclusive(true);
    }
    m.radioGroup->addButton(radio);
    radio->setChecked(Has(m.c, kChecked));
    if (m.c.id != -1) {
        m.built.radioGroups[m.c.id] = m.radioGroup;
    }
    QObject::connect(radio, &QRadioButton::clicked, radio, [command = m.events.command, id = m.c.id] { command(id); });
    if (m.events.radioKeys != nullptr) {
        radio->installEventFilter(m.events.radioKeys);
    }
    return radio;
}

QWidget* MakeListView(const ControlMaker& m) { return new ReportListView(m.client); }

// Tab leaves a date box, as it leaves every other input; the arrow keys
// move between its parts and change them.
class DateBox : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Dates read month, day and year whatever the process locale, as every date
// the program writes.
QWidget* MakeDateBox(const ControlMaker& m) {
    auto* box = new DateBox(m.client);
    box->setLocale(QLocale::c());
    box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    box->setCalendarPopup(true);
    return box;
}
QWidget* MakeBarChart(const ControlMaker& m) { return new BarChart(m.client); }

QWidget* (*const kMakers[])(const ControlMaker&) = {
    MakeFormsLabel, MakeFormsButton, MakeStatic,   MakeGroupBox,    MakeIcon,     MakePushButton,
    MakeEdit,       MakeComboBox,    MakeListBox,  MakeCheckBox,    MakeRadioButton, MakeListView,
    MakeDateBox,    MakeBarChart,
};
static_assert(std::size(kMakers) == static_cast<std::size_t>(ControlKind::BarChart) + 1,
              "one maker for every kind of control");

// The widget and the inner widgets that take its focus.
std::vector<QWidget*> FocusTakers(QWidget* widget) {
    std::vector<QWidget*> takers;
    for (QWidget* w = widget; w != nullptr; w = w->focusProxy()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0) {
            takers.push_back(w);
        }
    }
    return takers;
}

// What every kind shares: the read-only look, the Tab stop, the id as the
// object name and the disabled state.
void ApplyCommonStyle(QWidget* widget, const ControlTemplate& c) {
    if (c.kind == ControlKind::Edit && Has(c, kReadOnly)) {
        ShowAsReadOnly(widget);
    }
    if (!Has(c, kTabStop)) {
        // Only tab stops are reached with Tab; a click still gives focus.
        for (QWidget* w : FocusTakers(widget)) {
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    widget->setObjectName(QString::number(c.id));
    if (Has(c, kDisabled)) {
        widget->setEnabled(false);
    }
}

void PlaceControl(QWidget* widget, const ControlTemplate& c, const BaseUnits& units) {
    QRect rect = DuToPixels(c.x, c.y, c.w, c.h, units);
    if (c.kind == ControlKind::Icon) {
        rect.setSize(QSize(kIconControlSize, kIconControlSize));
    }
    auto* combo = qobject_cast<ComboBox*>(widget);
    if (combo != nullptr && combo->GetStyle() == ComboBox::Style::DropDownList) {
        rect.setHeight(combo->FieldHeight());  // the template's height includes the dropped list
    }
    widget->setGeometry(rect);
}

bool HoldsAWord(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The name of the input at index: the caption before it in the template, the
// nearest label or static text past any that holds no word (the "$" before
// an amount), unless another control comes between; or the name the
// template gives it.
QString InputName(const std::vector<ControlTemplate>& controls, std::size_t index) {
    if (!controls[index].accessibleName.empty()) {
        return ToQString(controls[index].accessibleName);
    }
    for (std::size_t i = index; i-- > 0;) {
        const ControlTemplate& c = controls[i];
        if (c.kind == ControlKind::Icon || c.kind == ControlKind::GroupBox) {
            continue;
        }
        if (c.kind != ControlKind::FormsLabel && c.kind != ControlKind::Static) {
            break;
        }
        const QString name = CaptionName(ToQString(c.text));
        if (HoldsAWord(name)) {
            return name;
        }
    }
    return QString();
}

// Inputs have no text of their own that names them; the captions that name
// them never change while a window is open. Buttons, check boxes and labels
// are named by their own texts, which Qt reads as they change.
void NameForScreenReader(QWidget* widget, const std::vector<ControlTemplate>& controls, std::size_t index) {
    const ControlKind kind = controls[index].kind;
    if (kind != ControlKind::Edit && kind != ControlKind::ComboBox && kind != ControlKind::ListBox &&
        kind != ControlKind::ListView && kind != ControlKind::DateBox && kind != ControlKind::BarChart) {
        return;
    }
    const QString name = InputName(controls, index);
    auto* combo = qobject_cast<ComboBox*>(widget);
    if (auto* chart = qobject_cast<BarChart*>(widget)) {
        chart->SetName(name);
    } else if (combo == nullptr) {
        widget->setAccessibleName(name);
    } else if (combo->GetStyle() == ComboBox::Style::Simple) {
        combo->setAccessibleName(name);
        combo->Edit()->setAccessibleName(name);
        combo->List()->setAccessibleName(name);
    } else {
        combo->DropDown()->setAccessibleName(name);  // inside a plain pane that needs no name
    }
}

// A static's mnemonic moves the focus to the next control that takes it;
// with none after it, the mnemonic goes.
void GiveMnemonicsBuddies(const std::vector<ControlTemplate>& controls, const std::vector<QWidget*>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (controls[i].kind != ControlKind::Static || Has(controls[i], kNoPrefix) ||
            controls[i].text.find('&') == std::string::npos) {
            continue;
        }
        auto* label = static_cast<QLabel*>(order[i]);
        const auto next = std::find_if(order.begin() + static_cast<std::ptrdiff_t>(i), order.end(),
                                       [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; });
        if (next != order.end()) {
            label->setBuddy(*next);
        } else {
            label->setText(WithoutMnemonic(label->text()));
        }
    }
}

}  // namespace

BuiltControls BuildControls(const DialogTemplate& dialogTemplate, QWidget* client, const QFont& font,
                            const BaseUnits& units, const ControlEvents& events) {
    BuiltControls built;
    std::vector<QWidget*> order;
    QButtonGroup* radioGroup = nullptr;
    for (const ControlTemplate& c : dialogTemplate.controls) {
        if (c.kind != ControlKind::RadioButton || Has(c, kGroup)) {
            radioGroup = nullptr;
        }
        QWidget* widget = kMakers[static_cast<std::size_t>(c.kind)]({c, client, font, events, radioGroup, built});
        ApplyCommonStyle(widget, c);
        PlaceControl(widget, c, units);
        order.push_back(widget);
        if (c.id != -1) {
            built.items[c.id] = widget;
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        NameForScreenReader(order[i], dialogTemplate.controls, i);
    }
    GiveMnemonicsBuddies(dialogTemplate.controls, order);
    return built;
}

}  // namespace vendriks::fw
