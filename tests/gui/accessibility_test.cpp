// The window as a screen reader gets it through Qt's accessibility interface: every control named
// from the window's own texts and with the role of its kind, the ten fields and the repeated
// buttons told apart, the visible texts unchanged, the clock read with its time, and a message box
// that is an alert with its text and the focus on "确定"; the RF toolbox likewise.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <set>

#include "framework/qt/dialogwindow.h"
#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

std::string Name(QObject* object) {
    QAccessibleInterface* iface = Accessible(object);
    return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "(none)";
}

// What a reader calls each control that a user reaches with Tab, and the clock.
struct Named {
    int id;
    const char* name;
    QAccessible::Role role;
};

constexpr Named kNames[] = {
    {IDOK, "退出", QAccessible::Button},
    {IDC_CALC_DB1, "第一 计算 dB", QAccessible::Button},
    {IDC_EDIT_DB1, "第一 dB", QAccessible::EditableText},
    {IDC_EDIT_MW1, "第一 mW", QAccessible::EditableText},
    {IDC_CALC_MW1, "第一 计算 mW", QAccessible::Button},
    {IDC_CALC_DB2, "第二 计算 dB", QAccessible::Button},
    {IDC_EDIT_DB2, "第二 dB", QAccessible::EditableText},
    {IDC_EDIT_VOLT2, "第二 V", QAccessible::EditableText},
    {IDC_CALC_VOLT2, "第二 计算 V", QAccessible::Button},
    {IDC_EDIT_VOLT3, "第三 V", QAccessible::EditableText},
    {IDC_CALC_VOLT3, "第三 计算 V", QAccessible::Button},
    {IDC_EDIT_MW3, "第三 mW", QAccessible::EditableText},
    {IDC_CALC_MW3, "第三 计算 mW", QAccessible::Button},
    {IDC_DATE, "当前日期", QAccessible::SpinBox},
    {IDC_CLEAR1, "第一 清除", QAccessible::Button},
    {IDC_CLEAR2, "第二 清除", QAccessible::Button},
    {IDC_CLEAR3, "第三 清除", QAccessible::Button},
    {IDC_EDIT_PEAK, "主峰值 dB", QAccessible::EditableText},
    {IDC_EDIT_SPAN, "跨度值 Hz", QAccessible::EditableText},
    {IDC_EDIT_OFFSET, "偏移值 dB", QAccessible::EditableText},
    {IDC_EDIT_PN, "相噪值 dBc/Hz", QAccessible::EditableText},
    {IDC_CLEAR_PN, "VCO相位噪声 清除", QAccessible::Button},
    {IDC_CALC_PN, "VCO相位噪声 计算", QAccessible::Button},
    {IDC_TIME, "当前时间", QAccessible::StaticText},
};

TEST_F(MainWindowTest, EveryControlIsNamedFromTheWindowsOwnTexts) {
    Run([&] {
        for (const Named& n : kNames) {
            SCOPED_TRACE(n.name);
            QAccessibleInterface* iface = Accessible(Control(n.id));
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), n.name);
            EXPECT_EQ(iface->role(), n.role);
        }
        // The labels and group boxes are named by the texts they show.
        auto* d = static_cast<DialogWindow*>(Window());
        ASSERT_NE(d, nullptr);
        const auto items = AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items;
        std::set<std::string> tabStops;
        for (std::size_t i = 0; i < items.size(); ++i) {
            QWidget* control = d->Controls()[i];
            SCOPED_TRACE(std::to_string(i + 1) + " \"" + std::string(items[i].text) + "\"");
            if (items[i].id == IDC_STATIC) {
                const bool box = dynamic_cast<QGroupBox*>(control) != nullptr;
                EXPECT_EQ(Name(control), items[i].text);
                EXPECT_EQ(Accessible(control)->role(),
                          box ? QAccessible::Grouping : QAccessible::StaticText);
            }
            if ((items[i].style & WS_TABSTOP) != 0) {
                EXPECT_TRUE(tabStops.insert(Name(control)).second) << "a name heard twice";
            }
        }
        EXPECT_EQ(tabStops.size(), 23u);
        Key(Qt::Key_Escape);
    });
}

TEST_F(MainWindowTest, NamesLeaveTheVisibleTextsAsTheyAre) {
    Run([&] {
        auto* d = static_cast<DialogWindow*>(Window());
        const auto items = AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            QWidget* control = d->Controls()[i];
            SCOPED_TRACE(std::string(items[i].text));
            if (auto* button = dynamic_cast<QPushButton*>(control)) {
                EXPECT_EQ(button->text().toStdString(), items[i].text);
            } else if (auto* box = dynamic_cast<QGroupBox*>(control)) {
                EXPECT_EQ(box->title().toStdString(), items[i].text);
            } else if (auto* label = dynamic_cast<QLabel*>(control); label && i != 48) {
                EXPECT_EQ(label->text().toStdString(), items[i].text);
            }
        }
        Key(Qt::Key_Escape);
    });
}

// The RF toolbox the same way: its fields, lists and results by the names its template gives them
// (group, label, unit), each with the role of its kind, its labels and group boxes by their texts,
// and no two tab stops heard alike.
TEST_F(MainWindowTest, EveryControlOfTheToolboxIsNamedFromItsOwnTexts) {
    dlg.m_bOpenToolbox = TRUE;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        QAccessibleInterface* window = Accessible(toolbox);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "RF 工具箱");
        const auto items = AfxFindDialogTemplate(IDD_RFTOOLBOX)->items;
        ASSERT_EQ(toolbox->Controls().size(), items.size());
        // After them, the scroll bars of a toolbox bigger than the screen.
        EXPECT_EQ(window->childCount(),
                  static_cast<int>(items.size() + toolbox->ScrollBars().size()));
        std::set<std::string> tabStops;
        int named = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            QWidget* control = toolbox->Controls()[i];
            SCOPED_TRACE(std::to_string(i + 1) + " \"" + std::string(items[i].text) + "\" " +
                         std::string(items[i].accName));
            QAccessibleInterface* iface = Accessible(control);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(window->child(static_cast<int>(i)), iface);
            const ControlStyle style = AfxControlStyle(items[i]);
            QAccessible::Role role = QAccessible::StaticText;
            switch (style.kind) {
                case ControlKind::Edit:
                case ControlKind::MultiLineEdit:
                    role = QAccessible::EditableText;
                    break;
                case ControlKind::DropDownList:
                case ControlKind::DropDownCombo:
                    role = QAccessible::ComboBox;
                    break;
                case ControlKind::GroupBox:
                    role = QAccessible::Grouping;
                    break;
                case ControlKind::PushButton:
                case ControlKind::DefaultPushButton:
                    role = QAccessible::Button;
                    break;
                default:
                    break;
            }
            EXPECT_EQ(iface->role(), role);
            if (items[i].id == IDC_JIT_JITTER) {
                // The jitter's unit changes with its size: its name ends with the one shown.
                ++named;
                EXPECT_EQ(Name(control), std::string(items[i].accName) + " " +
                                             AfxGetWindowText(ws.GetDlgItem(
                                                 reinterpret_cast<HWND>(toolbox), IDC_JIT_UNIT)));
            } else if (!items[i].accName.empty()) {
                ++named;
                EXPECT_EQ(Name(control), items[i].accName);
            } else {
                EXPECT_EQ(Name(control), items[i].text);
            }
            // A result is read-only: a reader says so.
            if (style.readOnly) {
                EXPECT_TRUE(iface->state().readOnly);
            }
            if (style.tabStop) {
                EXPECT_TRUE(tabStops.insert(Name(control)).second) << "a name heard twice";
            }
        }
        EXPECT_EQ(named, 41);
        EXPECT_EQ(tabStops.size(), 36u);
        Key(Qt::Key_Escape);
    });
}

// A list is read with the item it shows as its value, and the drop-down combo with its typed text.
TEST_F(MainWindowTest, TheToolboxsListsAreReadWithTheirChoice) {
    dlg.m_bOpenToolbox = TRUE;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        const HWND h = QtWindowSystem::Handle(toolbox);
        QAccessibleInterface* unit = Accessible(toolbox->Control(IDC_LEVEL_UNIT));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(QAccessible::Value).toStdString(), "dBm");
        ws.SetComboSelection(ws.GetDlgItem(h, IDC_LEVEL_UNIT), 0);
        EXPECT_EQ(unit->text(QAccessible::Value).toStdString(), "W");
        EXPECT_EQ(unit->text(QAccessible::Name).toStdString(), "电平换算 单位");
        QAccessibleInterface* ohms = Accessible(toolbox->Control(IDC_LEVEL_OHMS));
        ASSERT_NE(ohms, nullptr);
        ws.SetWindowText(ws.GetDlgItem(h, IDC_LEVEL_OHMS), "600");
        EXPECT_EQ(ohms->text(QAccessible::Value).toStdString(), "600");
        EXPECT_EQ(ohms->text(QAccessible::Name).toStdString(), "电平换算 阻抗 Ω");
        // The field the user types into, where the focus is, is heard by the combo's name.
        auto* field = static_cast<QComboBox*>(toolbox->Control(IDC_LEVEL_OHMS))->lineEdit();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(Name(field), "电平换算 阻抗 Ω");
        Key(Qt::Key_Escape);
    });
}

// The clock is read by its label's words, and with the time it shows, tick after tick.
TEST_F(MainWindowTest, TheClockIsReadWithItsTime) {
    Run([&] {
        QAccessibleInterface* iface = Accessible(Control(IDC_TIME));
        ASSERT_NE(iface, nullptr);
        clock.now = 23 * 3600 + 59 * 60 + 58;
        ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "当前时间");
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), "23:59:58");
        clock.now += 1;
        ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), "23:59:59");
        EXPECT_EQ(Text(IDC_TIME), "23:59:59");
        Key(Qt::Key_Escape);
    });
}

// A real box, answered by the test: an alert whose text is the message, the focus on "确定". (That
// the alert reaches a reader over the desktop's bus is the AT-SPI test's part.)
TEST_F(MainWindowTest, AMessageBoxIsAnAlertReadAloudWithTheFocusOnOk) {
    ws.messageBoxHook = nullptr;
    bool answered = false;
    EXPECT_EQ(Run([&] {
                  TypeInto(IDC_EDIT_MW1, "abc");
                  QTimer::singleShot(0, [&] {
                      auto* box = OpenMessageBox();
                      ASSERT_NE(box, nullptr);
                      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
                      QAccessibleInterface* iface = Accessible(box);
                      ASSERT_NE(iface, nullptr);
                      EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
                      EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Pelnaro");
                      EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), "请键入一个数。");
                      // The box hands its focus to "确定" whenever it is active.
                      auto* ok = dynamic_cast<QPushButton*>(box->focusWidget());
                      ASSERT_NE(ok, nullptr);
                      EXPECT_EQ(ok->text().toStdString(), "确定");
                      EXPECT_EQ(Name(ok), "确定");
                      answered = true;
                      QTest::mouseClick(ok, Qt::LeftButton);
                  });
                  ClickOn(IDOK);
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace guitest
