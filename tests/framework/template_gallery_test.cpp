// Every dialog template of the program built into a window by the layer:
// each control id resolves to a widget of its kind, each menu command to an
// item, and a picture of each window goes to the build tree for people to
// look at.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>
#include <memory>

#include "framework/dialog.h"
#include "framework/list_controls.h"
#include "framework/menu.h"
#include "framework/message_box_dialog.h"
#include "framework/report_list_view.h"
#include "res/resource_ids.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks::fw {
namespace {

bool HasKind(QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::ListView:
        return qobject_cast<ReportListView*>(w) != nullptr;
    case ControlKind::ListBox:
        return qobject_cast<ListBox*>(w) != nullptr;
    case ControlKind::ComboBox:
        return qobject_cast<ComboBox*>(w) != nullptr;
    default:
        return w != nullptr;
    }
}

void CollectCommands(const std::vector<MenuItemTemplate>& items, std::vector<int>& ids) {
    for (const MenuItemTemplate& item : items) {
        if (!item.children.empty()) {
            CollectCommands(item.children, ids);
        } else if ((item.flags & kMenuSeparator) == 0) {
            ids.push_back(item.id);
        }
    }
}

TEST(TemplateGallery, FormsLabelsSitOnTheDialogFaceWithoutABox) {
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        const QColor face = dialog.palette().color(QPalette::Window);
        for (const ControlTemplate& c : t.controls) {
            if (c.kind == ControlKind::FormsLabel && c.look.set) {
                EXPECT_EQ(dialog.GetItem(c.id)->palette().color(QPalette::Window), face)
                    << "dialog " << t.id << " label " << c.id;
            }
        }
    }
}

TEST(TemplateGallery, LinksAndCommandButtonsShowThePointingHandPicture) {
    int links = 0;
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        for (const ControlTemplate& c : t.controls) {
            if ((c.style & kLinkPointer) == 0) {
                continue;
            }
            ++links;
            const QCursor pointer = dialog.GetItem(c.id)->cursor();
            EXPECT_EQ(pointer.shape(), Qt::BitmapCursor) << "dialog " << t.id << " control " << c.id;
            EXPECT_EQ(pointer.hotSpot(), QPoint(res::kCursorLinkHotSpotX, res::kCursorLinkHotSpotY)) << c.id;
        }
    }
    EXPECT_EQ(links, 3 + 6);  // three link labels, six command buttons
}

TEST(TemplateGallery, LoginNameBoxTakesNoMoreThanTheUsersFileKeeps) {
    Dialog login(res::kDlgLogin);
    for (const char narrow : {'I', '.', '\''}) {
        test::TypeInto(login.GetItem(res::login::kNameCombo), std::string(40, narrow));
        EXPECT_LE(login.GetItemText(res::login::kNameCombo).size(), 25u) << narrow;
    }
}

TEST(TemplateGallery, EveryTemplateBuildsWithEveryControlAndMenuCommand) {
    ASSERT_FALSE(AllDialogTemplates().empty());
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        EXPECT_EQ(dialog.TemplateId(), t.id);
        EXPECT_EQ(dialog.windowTitle().toStdString(), t.caption);
        for (const ControlTemplate& c : t.controls) {
            if (c.id != -1) {
                EXPECT_TRUE(HasKind(dialog.GetItem(c.id), c.kind)) << "dialog " << t.id << " control " << c.id;
            }
        }
        if (t.menuId == 0) {
            EXPECT_EQ(dialog.GetMenuBar(), nullptr) << t.id;
            continue;
        }
        ASSERT_NE(dialog.GetMenuBar(), nullptr) << t.id;
        std::vector<int> commands;
        CollectCommands(FindMenuTemplate(t.menuId)->items, commands);
        for (int id : commands) {
            EXPECT_TRUE(dialog.GetMenuBar()->Items().Has(id)) << "dialog " << t.id << " command " << id;
        }
    }
}

// The tab stops of a template that can take the focus, in template order,
// then its link labels.
std::vector<QString> TabStops(const DialogTemplate& t) {
    std::vector<QString> stops;
    std::vector<QString> links;
    for (const ControlTemplate& c : t.controls) {
        if ((c.style & kDisabled) != 0) {
            continue;
        }
        if ((c.style & kTabStop) != 0) {
            stops.push_back(QString::number(c.id));
        } else if (c.kind == ControlKind::FormsLabel && (c.style & kLinkPointer) != 0) {
            links.push_back(QString::number(c.id));
        }
    }
    stops.insert(stops.end(), links.begin(), links.end());
    return stops;
}

TEST(TemplateGallery, EveryWindowIsUsableFromTheKeyboard) {
    for (const DialogTemplate& t : AllDialogTemplates()) {
        const std::vector<QString> stops = TabStops(t);
        if (stops.empty()) {
            continue;
        }
        test::ScriptedUser user;
        Dialog dialog(t.id);
        std::vector<QString> visited;
        const auto record = [&](Dialog& d) {
            QWidget* focused = d.focusWidget();
            // A combo box takes the focus in its inner field.
            while (focused != nullptr && focused->objectName().toInt() == 0 && focused->parentWidget() != nullptr &&
                   focused->parentWidget() != &d) {
                focused = focused->parentWidget();
            }
            visited.push_back(focused != nullptr ? focused->objectName() : QStringLiteral("none"));
        };
        user.ExpectDialog(t.id).Do(record);
        for (std::size_t i = 0; i < stops.size(); ++i) {
            user.PressKey(Qt::Key_Tab).Do(record);
        }
        user.PressKey(Qt::Key_Escape);
        EXPECT_EQ(dialog.DoModal(), kIdCancel) << t.id;
        std::vector<QString> expected = stops;
        expected.push_back(stops.front());  // round to the first again
        EXPECT_EQ(visited, expected) << "dialog " << t.id;
    }
}

// The top line of a group's frame, as drawn, runs above every control inside
// the group: a control just under the title does not cover it.
TEST(TemplateGallery, ControlsInsideAGroupSitUnderItsFrameLine) {
    int inside = 0;
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        dialog.show();
        test::ProcessEvents();
        const QImage picture = dialog.grab().toImage();
        const QColor face = dialog.palette().color(QPalette::Window);
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
            // Down a column clear of the title, the first pixel that is not
            // the face is the line.
            const QPoint top = group->mapTo(&dialog, QPoint(group->width() * 7 / 8, 0));
            int line = top.y();
            while (line < top.y() + group->height() && picture.pixelColor(top.x(), line) == face) {
                ++line;
            }
            for (const QWidget* control : group->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control != group && group->geometry().contains(control->geometry())) {
                    ++inside;
                    EXPECT_LT(line, group->parentWidget()->mapTo(&dialog, control->pos()).y())
                        << "dialog " << t.id << " control " << control->objectName().toStdString();
                }
            }
        }
        dialog.hide();
    }
    EXPECT_GT(inside, 0);
}

// Menus drop down as windows of their own: each shows its window's font,
// not the desktop's menu font; the pop-up menus show the dialogs' font.
TEST(TemplateGallery, MenusAndPopupMenusShowTheDialogFont) {
    int menus = 0;
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        if (dialog.GetMenuBar() == nullptr) {
            continue;
        }
        EXPECT_EQ(dialog.GetMenuBar()->font(), dialog.font()) << t.id;
        for (const QMenu* menu : dialog.GetMenuBar()->findChildren<QMenu*>()) {
            ++menus;
            EXPECT_EQ(menu->font(), dialog.font()) << t.id << " " << menu->title().toStdString();
        }
    }
    EXPECT_GT(menus, 0);
    const DialogTemplate dialogs;
    for (const char* name : {res::kPopupBill, res::kPopupNoBill}) {
        PopupMenu popup{std::string(name)};
        EXPECT_EQ(popup.Menu().font(), DialogFont(dialogs.fontName, dialogs.pointSize)) << name;
    }
}

TEST(TemplateGallery, PopupMenusLoadByName) {
    for (const char* name : {res::kPopupBill, res::kPopupNoBill}) {
        PopupMenu menu{std::string(name)};
        ASSERT_TRUE(menu.IsValid()) << name;
        EXPECT_FALSE(menu.Items().CommandIds().empty()) << name;
    }
    EXPECT_FALSE(PopupMenu(std::string("NO SUCH MENU")).IsValid());
}

// Where a window's controls lie and how much room their texts take, in
// device pixels: one line per widget shown, in creation order.
struct Placement {
    QString widget;  // class and object name
    QRect rect;      // in the window
    QSize text{0, 0};  // what the text needs; nothing for none
    bool textFits = true;
    bool sharp = true;  // a picture drawn at the screen's density
};

Placement Place(const QWidget& window, const QWidget& w) {
    const qreal ratio = window.devicePixelRatio();
    const auto device = [ratio](int v) { return qRound(v * ratio); };
    Placement p;
    p.widget = QString::fromLatin1(w.metaObject()->className()) + QLatin1Char('#') + w.objectName();
    const QPoint at = w.mapTo(&window, QPoint(0, 0));
    p.rect = QRect(device(at.x()), device(at.y()), device(w.width()), device(w.height()));
    const QFontMetrics metrics(w.font());
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (!label->pixmap().isNull()) {
            p.sharp = label->pixmap().devicePixelRatio() >= ratio;
        } else if (!label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QSize need = metrics.boundingRect(room, flags, label->text()).size();
            p.text = QSize(device(need.width()), device(need.height()));
            p.textFits = need.width() <= room.width() && need.height() <= room.height();
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        p.text = QSize(device(metrics.horizontalAdvance(button->text())), device(metrics.height()));
    }
    return p;
}

std::vector<Placement> Layout(const QWidget& window) {
    std::vector<Placement> layout;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&window)) {
            layout.push_back(Place(window, *w));
        }
    }
    return layout;
}

QString ToText(const Placement& p) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(p.widget)
        .arg(p.rect.x())
        .arg(p.rect.y())
        .arg(p.rect.width())
        .arg(p.rect.height())
        .arg(p.text.width())
        .arg(p.text.height())
        .arg(p.textFits ? 1 : 0)
        .arg(p.sharp ? 1 : 0);
}

// A window of the gallery, by the name its picture takes.
struct GalleryWindow {
    QString name;
    std::unique_ptr<Dialog> window;
};

std::string Text(int id) { return LoadStringResource(id); }

// Every dialog template by its number, then every kind of message box with
// a text the program shows in it: short and long, one line and several.
std::vector<GalleryWindow> GalleryWindows() {
    namespace str = res::str;
    std::vector<GalleryWindow> windows;
    for (const DialogTemplate& t : AllDialogTemplates()) {
        windows.push_back({QString::number(t.id), std::make_unique<Dialog>(t.id)});
    }
    const std::string saveFailure =
        Text(str::kSaveFailedStart) + "/home/anna/.local/share/vendriks/usr1.dat: No space left on device";
    const struct {
        const char* name;
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    } boxes[] = {
        {"box-stop-ok", Text(str::kInvalidAmountPay), Text(str::kPayCaption), MessageIcon::Stop, MessageButtons::Ok},
        {"box-stop-ok-long", saveFailure + Text(str::kSaveFailedStaying), Text(str::kSaveFailedCaption),
         MessageIcon::Stop, MessageButtons::Ok},
        {"box-stop-yesno", saveFailure + Text(str::kSaveFailedLeaving), Text(str::kSaveFailedCaption),
         MessageIcon::Stop, MessageButtons::YesNo},
        {"box-exclamation-ok", Text(str::kBalanceWarning), Text(str::kPayCaption), MessageIcon::Exclamation,
         MessageButtons::Ok},
        {"box-exclamation-yesno", Text(str::kDeleteAllQuestion), Text(str::kDeleteAllCaption),
         MessageIcon::Exclamation, MessageButtons::YesNo},
        {"box-question-yesno", Text(str::kResetBalanceQuestion), "PHONE", MessageIcon::Question,
         MessageButtons::YesNo},
        {"box-information-ok", Text(str::kSelectBill), Text(str::kSelectCaption), MessageIcon::Information,
         MessageButtons::Ok},
    };
    for (const auto& b : boxes) {
        windows.push_back({QString::fromLatin1(b.name),
                           std::make_unique<MessageBoxDialog>(b.text, b.caption, b.icon, b.buttons, nullptr)});
    }
    return windows;
}

// The pictures of one pixel ratio: gallery/ at 1, gallery@2x/ at 2.
QString GalleryFolder(qreal ratio) {
    const QString folder = QStringLiteral(VENDRIKS_ARTEFACT_DIR "/gallery");
    return ratio == 1.0 ? folder : folder + QStringLiteral("@%1x").arg(ratio);
}

// Draws each window at the screen's pixel ratio and writes down its layout
// next to the pictures (layout.txt: a line "dialog <id> <w> <h>" per window,
// then one line per widget).
TEST(TemplateGallery, EveryWindowIsDrawnToAPicture) {
    const qreal ratio = qApp->devicePixelRatio();
    const QString folder = GalleryFolder(ratio);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile layoutFile(folder + QStringLiteral("/layout.txt"));
    ASSERT_TRUE(layoutFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream layout(&layoutFile);
    for (const GalleryWindow& w : GalleryWindows()) {
        Dialog& dialog = *w.window;
        const std::string name = w.name.toStdString();
        dialog.show();
        test::ProcessEvents();
        const QImage picture = dialog.grab().toImage();
        EXPECT_EQ(picture.size(), dialog.size() * ratio) << name;
        const QString path = folder + QStringLiteral("/%1.png").arg(w.name);
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        layout << "dialog " << w.name << ' ' << picture.width() << ' ' << picture.height() << '\n';
        for (const Placement& p : Layout(dialog)) {
            EXPECT_TRUE(p.sharp) << "dialog " << name << ": " << p.widget.toStdString() << " is drawn blurred";
            // A message box is laid out to fit its text.
            if (qobject_cast<MessageBoxDialog*>(&dialog) != nullptr) {
                EXPECT_TRUE(p.textFits) << name << ": " << p.widget.toStdString() << " cuts its text";
            }
            layout << ToText(p) << '\n';
        }
        dialog.hide();
    }
}

// The gallery again at pixel ratio 2, in a second run of these tests (the
// ratio is fixed when the application starts): each window twice the pixels
// with every control in the same place, every text with the same room, and
// every picture drawn sharp.
TEST(TemplateGallery, AtPixelRatioTwoEveryWindowKeepsItsLayoutDoubled) {
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0) << "run at pixel ratio 1";
    QStringList expected;
    for (const GalleryWindow& w : GalleryWindows()) {
        Dialog& dialog = *w.window;
        dialog.show();
        test::ProcessEvents();
        expected << QStringLiteral("dialog %1 %2 %3").arg(w.name).arg(dialog.width() * 2).arg(dialog.height() * 2);
        for (Placement p : Layout(dialog)) {
            p.rect = QRect(p.rect.topLeft() * 2, p.rect.size() * 2);
            p.text *= 2;
            expected << ToText(p);
        }
        dialog.hide();
    }

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=TemplateGallery.EveryWindowIsDrawnToAPicture:"
                              "Splash.ShowsTheBitmapCentredAndWaitsBySecondsOfTheClock")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitCode(), 0) << output.toStdString();

    QFile layoutFile(GalleryFolder(2) + QStringLiteral("/layout.txt"));
    ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList drawn = QString::fromUtf8(layoutFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(drawn.size(), expected.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    }
}

}  // namespace
}  // namespace vendriks::fw
