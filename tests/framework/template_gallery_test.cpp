// Every dialog template of the program built into a window by the layer:
// each control id resolves to a widget of its kind, each menu command to an
// item, and a picture of each window goes to the build tree for people to
// look at.

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/list_controls.h"
#include "framework/menu.h"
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

// The tab stops of a template that can take the focus, in template order.
std::vector<QString> TabStops(const DialogTemplate& t) {
    std::vector<QString> stops;
    for (const ControlTemplate& c : t.controls) {
        if ((c.style & kTabStop) != 0 && (c.style & kDisabled) == 0) {
            stops.push_back(QString::number(c.id));
        }
    }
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

TEST(TemplateGallery, PopupMenusLoadByName) {
    for (const char* name : {res::kPopupBill, res::kPopupNoBill}) {
        PopupMenu menu{std::string(name)};
        ASSERT_TRUE(menu.IsValid()) << name;
        EXPECT_FALSE(menu.Items().CommandIds().empty()) << name;
    }
    EXPECT_FALSE(PopupMenu(std::string("NO SUCH MENU")).IsValid());
}

TEST(TemplateGallery, EveryWindowIsDrawnToAPicture) {
    const QString folder = QStringLiteral(VENDRIKS_ARTEFACT_DIR "/gallery");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const DialogTemplate& t : AllDialogTemplates()) {
        Dialog dialog(t.id);
        dialog.show();
        test::ProcessEvents();
        const QImage picture = dialog.grab().toImage();
        EXPECT_EQ(picture.size(), dialog.size()) << t.id;
        const QString path = folder + QStringLiteral("/%1.png").arg(t.id);
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        dialog.hide();
    }
}

}  // namespace
}  // namespace vendriks::fw
