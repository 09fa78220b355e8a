/*
 * Drives a shown dialog of six edit boxes through simulated typing, pasting and program calls, and
 * checks what each box accepts. One static template supplies the boxes, each with its own mix of
 * styles. The fixture builds a fresh Dialog from that template for each test, so text never
 * carries over from one test to the next. Results are read back two ways: through the dialog's
 * GetItemText, which gives the byte text the files hold, and through the widgets, which give the
 * characters they show. One test checks UpperCaseTyped on its own, without a dialog.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QKeyEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/edit_box.h"
#include "framework/multi_line_edit.h"
#include "framework/text.h"
#include "tests/support/ui_scripted_user.h"

namespace vendriks::fw {
namespace {

using test::TypeInto;

constexpr int kDlgEdits = 501;
constexpr int kNarrowEdit = 10;
constexpr int kUpperEdit = 11;
constexpr int kLimitedEdit = 12;
constexpr int kPasswordEdit = 13;
constexpr int kNotesEdit = 14;
constexpr int kFreeEdit = 15;

// Places every box 5 units from the left and always adds kBorder to the given style. maxChars
// stays 0 unless passed, and only kLimitedEdit passes a value.
ControlTemplate Edit(int id, int y, int w, int h, std::uint32_t style, int maxChars = 0) {
    ControlTemplate c;
    c.id = id;
    c.kind = ControlKind::Edit;
    c.x = 5;
    c.y = y;
    c.w = w;
    c.h = h;
    c.style = style | kBorder;
    c.maxChars = maxChars;
    return c;
}

// The immediately run lambda builds the template once, on the first call. Every test gets this
// same template, and only the Dialog built from it is new.
const DialogTemplate& EditsTemplate() {
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = kDlgEdits;
        d.caption = "Edits";
        d.w = 200;
        d.h = 150;
        d.controls = {
            Edit(kNarrowEdit, 5, 40, 12, kNoScroll),
            Edit(kUpperEdit, 20, 150, 12, kUpperCase | kCentre),
            Edit(kLimitedEdit, 35, 150, 12, kNoStyle, 7),
            Edit(kPasswordEdit, 50, 37, 12, kPassword | kNoScroll),
            Edit(kNotesEdit, 65, 80, 40, kMultiLine | kWantReturn | kNoScroll),
            Edit(kFreeEdit, 110, 40, 12, kNoStyle),
        };
        return d;
    }();
    return t;
}

class EditTest : public ::testing::Test {
protected:
    // Showing the dialog and letting events run before each test gives the boxes their laid-out
    // size, which the checks of what fits measure against.
    EditTest() : dialog_(EditsTemplate(), nullptr) {
        dialog_.show();
        test::ProcessEvents();
    }
    Dialog dialog_;
};

TEST_F(EditTest, EditThatDoesNotScrollTakesOnlyWhatFits) {
    for (int id : {kNarrowEdit, kPasswordEdit}) {
        auto* edit = dialog_.Item<EditBox>(id);
        // Forty wide letters are more than either box holds, so the box keeps a run that fits, and
        // Fits confirms that one more W would not.
        TypeInto(edit, std::string(40, 'W'));
        const QString kept = edit->text();
        EXPECT_GT(kept.size(), 0) << id;
        EXPECT_LT(kept.size(), 40) << id;
        EXPECT_EQ(kept, QString(kept.size(), QChar('W'))) << id;
        EXPECT_TRUE(edit->Fits(kept)) << id;
        EXPECT_FALSE(edit->Fits(kept + "W")) << id;
    }
    // Narrow letters still go in where a wide one would not; a password
    // box shows every character as the same mask, so it takes none.
    const struct {
        int id;
        qsizetype added;
    } narrowLetter[] = {{kNarrowEdit, 1}, {kPasswordEdit, 0}};
    for (const auto& c : narrowLetter) {
        auto* edit = dialog_.Item<EditBox>(c.id);
        const qsizetype before = edit->text().size();
        // Passing false keeps the existing text, so the i is added at the end; the expected sizes,
        // before plus 1 or 0, depend on that.
        TypeInto(edit, "i", false);
        EXPECT_EQ(edit->text().size(), before + c.added) << c.id;
    }
}

TEST_F(EditTest, EditThatScrollsTakesEverything) {
    TypeInto(dialog_.GetItem(kFreeEdit), std::string(40, 'W'));
    EXPECT_EQ(dialog_.GetItemText(kFreeEdit), std::string(40, 'W'));
}

TEST_F(EditTest, PastingObeysTheSameLimits) {
    auto* narrow = dialog_.Item<EditBox>(kNarrowEdit);
    auto* upper = dialog_.Item<EditBox>(kUpperEdit);
    QApplication::clipboard()->setText(QString(40, QChar('W')));
    narrow->setFocus();
    QTest::keyClick(narrow, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(narrow->text(), QString()) << "a paste that does not fit is refused whole";
    QApplication::clipboard()->setText(QStringLiteral("null"));
    // The upper-case box applies its conversion to pasted text too; keyClick sends the key
    // straight to the given widget, so focus need not move there first.
    QTest::keyClick(upper, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(upper->text(), QStringLiteral("NULL"));
}

TEST_F(EditTest, UpperCaseEditTurnsTypedLettersIntoCapitals) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"null", "NULL"},
        {"Phone bill 2", "PHONE BILL 2"},
        {"caf\xE9", "CAF\xC9"},
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // š œ ž ÿ
        {"stra\xDF" "e", "STRA\xDF" "E"},  // no one-letter capital: kept
        {"\xB5", "\xB5"},                  // its capital is no byte character: kept
    };
    for (const auto& c : cases) {
        TypeInto(dialog_.GetItem(kUpperEdit), c.typed);
        EXPECT_EQ(dialog_.GetItemText(kUpperEdit), c.shown) << c.typed;
    }
}

// Each letter's capital as Qt knows it, wherever the files hold it too.
TEST(UpperCaseTypedTest, TakesEveryCapitalTheFilesHold) {
    for (int i = 0; i < 256; ++i) {
        const QString small = ToQString(std::string(1, static_cast<char>(i)));
        const QString capital = small.toUpper();
        // A capital counts only when toUpper gives exactly one character that IsByteCharacter
        // accepts. A result two characters long fails the size test, so the small letter is
        // expected back unchanged.
        const bool held = capital.size() == 1 && IsByteCharacter(capital[0]);
        EXPECT_EQ(UpperCaseTyped(small), held ? capital : small) << i;
    }
}

TEST_F(EditTest, EuroIsTypedAsItsByteAndShownBack) {
    // The bytes 0x80, 0x81 and 0x9F set by the program must show as these three characters, so
    // 0x81 shows as the code point of the same value.
    const QString shown = QString::fromUtf16(u"\u20AC\u0081\u0178");
    for (int id : {kFreeEdit, kNotesEdit}) {
        QWidget* box = dialog_.GetItem(id);
        TypeInto(box, "5");
        // The event carries the euro only as its text, with Key_unknown as its key, and the box
        // must still store it as the byte 0x80.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(QChar(0x20AC)), Qt::NoModifier);
        EXPECT_EQ(dialog_.GetItemText(id), "5\x80") << id;
        dialog_.SetItemText(id, "\x80\x81\x9F");
        const QString text = id == kFreeEdit ? dialog_.Item<EditBox>(id)->text()
                                             : dialog_.Item<MultiLineEdit>(id)->toPlainText();
        EXPECT_EQ(text, shown) << id;
        // Reading back through the dialog must give the same three bytes that were set, a full
        // round trip through the shown characters.
        EXPECT_EQ(dialog_.GetItemText(id), "\x80\x81\x9F") << id;
    }
}

// A character no byte stands for is not taken, and a tip says why; a
// password box's tip does not show what was typed.
TEST_F(EditTest, CharactersTheFilesCannotHoldAreRefusedWithATip) {
    const QString refused(QChar(0x142));
    const struct {
        int id;
        bool named;
    } boxes[] = {{kFreeEdit, true}, {kNotesEdit, true}, {kPasswordEdit, false}};
    for (const auto& box : boxes) {
        QWidget* w = dialog_.GetItem(box.id);
        TypeInto(w, "a");
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, refused, Qt::NoModifier);
        EXPECT_TRUE(QToolTip::isVisible()) << box.id;
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Western European characters only"))) << box.id;
        EXPECT_EQ(QToolTip::text().contains(refused), box.named) << box.id;
        TypeInto(w, "c", false);
        // The refused character leaves no trace, and typing resumes where it stopped, giving ac.
        EXPECT_EQ(dialog_.GetItemText(box.id), "ac") << box.id;
        QToolTip::hideText();
    }
}

// A paste keeps the characters the files hold, the cursor after them, and
// names the first it left out, whole even where it takes two UTF-16 units.
TEST_F(EditTest, PastedCharactersTheFilesCannotHoldAreLeftOutAndNamed) {
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    // The clipboard holds a character that takes two UTF-16 units, then the euro, then a character
    // no byte stands for; only the euro can be kept.
    QApplication::clipboard()->setText(emoji + QChar(0x20AC) + QChar(0x142));
    auto* edit = dialog_.Item<EditBox>(kFreeEdit);
    auto* notes = dialog_.Item<MultiLineEdit>(kNotesEdit);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(notes)}) {
        TypeInto(w, "y");
        // Both cursors are moved to the start on each pass, so the paste goes in before the y just
        // typed.
        edit->home(false);
        notes->moveCursor(QTextCursor::Start);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(QToolTip::text().contains(emoji)) << QToolTip::text().toStdString();
        // The c must land straight after the pasted euro, which shows that the paste left the
        // cursor after the text it inserted.
        QTest::keyClick(w, 'c');
        QToolTip::hideText();
    }
    EXPECT_EQ(dialog_.GetItemText(kFreeEdit), "\x80" "cy");
    EXPECT_EQ(dialog_.GetItemText(kNotesEdit), "\x80" "cy");
}

TEST_F(EditTest, MaxCharsLimitsTypingButNotTheProgramsText) {
    TypeInto(dialog_.GetItem(kLimitedEdit), "123456789");
    EXPECT_EQ(dialog_.GetItemText(kLimitedEdit), "1234567");
    dialog_.SetItemText(kLimitedEdit, "123456789");
    EXPECT_EQ(dialog_.GetItemText(kLimitedEdit), "123456789");
    // SetItemText left nine characters, two over the limit. Typing into a box already past
    // maxChars adds nothing, while Backspace still removes one, leaving 8.
    TypeInto(dialog_.GetItem(kLimitedEdit), "0", false);
    EXPECT_EQ(dialog_.GetItemText(kLimitedEdit), "123456789");
    dialog_.Item<EditBox>(kLimitedEdit)->setFocus();
    QTest::keyClick(dialog_.GetItem(kLimitedEdit), Qt::Key_Backspace);
    EXPECT_EQ(dialog_.GetItemText(kLimitedEdit), "12345678");
}

TEST_F(EditTest, MultiLineEditThatDoesNotScrollTakesOnlyItsVisibleArea) {
    auto* notes = dialog_.Item<MultiLineEdit>(kNotesEdit);
    std::string many;
    for (int line = 0; line < 30; ++line) {
        many += "line " + std::to_string(line) + "\n";
    }
    TypeInto(notes, many);
    const std::string kept = dialog_.GetItemText(kNotesEdit);
    EXPECT_TRUE(notes->FitsVisibleArea());
    EXPECT_EQ(kept.compare(0, 14, "line 0\r\nline 1"), 0) << kept;
    EXPECT_LT(kept.size(), many.size());
    // A long word wraps instead of scrolling sideways, within the same area.
    TypeInto(notes, std::string(400, 'x'));
    EXPECT_TRUE(notes->FitsVisibleArea());
    EXPECT_LT(dialog_.GetItemText(kNotesEdit).size(), 400u);
}

}  // namespace
}  // namespace vendriks::fw
