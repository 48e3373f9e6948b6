// The Qt window system as a user sees the window: frame, place, layout in dialog units, fonts
// that hold every text, z-order, an owned dialog over the main window, the minimized icon, windows
// that cannot be made, and which changes of a control its dialog hears of.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <span>

#include "framework/qt/dialogwindow.h"
#include "framework/qt/textmeasure.h"
#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

DialogWindow* AsDialog(QWidget* w) {
    return dynamic_cast<DialogWindow*>(w);
}

TEST_F(MainWindowTest, OpensCentredInThePrimaryWorkAreaWithAFixedFrame) {
    Run([&] {
        QWidget* w = Window();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Pelnaro"));
        EXPECT_EQ(w->windowType(), Qt::Window);  // its own taskbar entry
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(w->minimumSize(), w->maximumSize());

        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const RECT area{available.left(), available.top(), available.left() + available.width(),
                        available.top() + available.height()};
        const CRect frame = ws.GetWindowRect(dlg.m_hWnd);
        const RECT centred = AfxCenteredRect(area, area, frame.Width(), frame.Height());
        EXPECT_EQ(frame.left, centred.left);
        EXPECT_EQ(frame.top, centred.top);
        Key(Qt::Key_Escape);
    });
}

// Every control of the template, in template order, at its place and size in dialog units of the
// window's font.
TEST_F(MainWindowTest, ControlsStandWhereTheTemplatePutsThem) {
    Run([&] {
        DialogWindow* d = AsDialog(Window());
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d, nullptr);
        const DialogUnits& u = d->Units();
        // A 9-point face at 96 dots per inch.
        EXPECT_GE(u.baseX, 5);
        EXPECT_LE(u.baseX, 9);
        EXPECT_GE(u.baseY, 11);
        EXPECT_LE(u.baseY, 17);
        EXPECT_EQ(d->size(), QSize(u.X(355), u.Y(227)));

        const auto items = AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items;
        ASSERT_EQ(d->Controls().size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DIALOGITEMTEMPLATE& item = items[i];
            SCOPED_TRACE(std::to_string(i) + ": " + std::string(item.text));
            EXPECT_EQ(d->Controls()[i]->geometry(),
                      QRect(u.X(item.x), u.Y(item.y), u.X(item.cx), u.Y(item.cy)));
        }
        Key(Qt::Key_Escape);
    });
}

// What the user clicks on is what is drawn on top: every field and button takes the clicks at its
// centre, and no group box or label ever does.
TEST_F(MainWindowTest, FieldsAndButtonsLieAboveTheGroupBoxesAroundThem) {
    Run([&] {
        DialogWindow* d = AsDialog(Window());
        ASSERT_NE(d, nullptr);
        // Stacking, bottom first, is template order reversed.
        std::vector<QWidget*> stacked;
        for (QObject* child : d->children()) {
            if (auto* w = dynamic_cast<QWidget*>(child); w != nullptr && d->Holds(w)) {
                stacked.push_back(w);
            }
        }
        std::reverse(stacked.begin(), stacked.end());
        EXPECT_TRUE(stacked == d->Controls());
        for (QWidget* control : d->Controls()) {
            QWidget* hit = d->childAt(control->geometry().center());
            if (control->focusPolicy() != Qt::NoFocus) {
                SCOPED_TRACE(control->metaObject()->className());
                EXPECT_TRUE(hit == control || control->isAncestorOf(hit));
            } else {
                EXPECT_EQ(dynamic_cast<QGroupBox*>(hit), nullptr);
                EXPECT_EQ(dynamic_cast<QLabel*>(hit), nullptr);
            }
        }
        Key(Qt::Key_Escape);
    });
}

// No Chinese text drawn as empty boxes, none cut off: the chosen face holds every character of
// the template, and every text fits its control (the note on its three lines, the tall buttons'
// texts one character above the other).
TEST_F(MainWindowTest, EveryTextHasItsGlyphsAndFitsItsControl) {
    Run([&] {
        DialogWindow* d = AsDialog(Window());
        ASSERT_NE(d, nullptr);
        const QFontMetrics metrics(d->font());
        // The face itself: the font's metrics would count a character of any fallback face.
        const QRawFont face = QRawFont::fromFont(d->font());
        for (QWidget* control : d->Controls()) {
            QString text;
            int room = control->width();
            int lines = 1;
            if (auto* label = dynamic_cast<QLabel*>(control)) {
                text = label->text();
                lines = control->height() / metrics.height();
            } else if (auto* box = dynamic_cast<QGroupBox*>(control)) {
                text = box->title();
            } else if (auto* button = dynamic_cast<QPushButton*>(control)) {
                text = button->text();
                room -= 4;  // the bevel
                lines = control->height() / metrics.height();
            }
            SCOPED_TRACE(text.toStdString());
            for (const uint c : text.toUcs4()) {
                EXPECT_TRUE(face.supportsCharacter(c))
                    << "U+" << std::hex << c << " in " << face.familyName().toStdString();
            }
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
            EXPECT_LE(needed.height(), lines * metrics.height());
        }
        const QString note = dynamic_cast<QLabel*>(d->Controls()[25])->text();
        EXPECT_GT(metrics.horizontalAdvance(note), 2 * d->Controls()[25]->width());  // three lines
        Key(Qt::Key_Escape);
    });
}

// The date picker starts on today in the locale's short format; its calendar drops down aligned to
// the picker's right edge and Escape closes only the calendar; a new date changes nothing else.
TEST_F(MainWindowTest, DatePickerDropsItsCalendarAndChangesNothingElse) {
    EXPECT_EQ(Run([&] {
                  auto* picker = dynamic_cast<QDateEdit*>(Control(IDC_DATE));
                  ASSERT_NE(picker, nullptr);
                  EXPECT_EQ(picker->date(), QDate::currentDate());
                  EXPECT_EQ(picker->displayFormat(), QLocale().dateFormat(QLocale::ShortFormat));

                  const QPoint arrow(picker->width() - 4, picker->height() / 2);
                  QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                    picker->geometry().topLeft() + arrow);
                  QWidget* calendar = QApplication::activePopupWidget();
                  ASSERT_NE(calendar, nullptr);
                  EXPECT_EQ(calendar->geometry().right(),
                            picker->mapToGlobal(QPoint(picker->width() - 1, 0)).x());
                  QTest::keyClick(calendar, Qt::Key_Escape);
                  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                  EXPECT_TRUE(Window()->isVisible());

                  ClickOn(IDC_DATE);
                  Key(Qt::Key_Up);
                  EXPECT_NE(picker->date(), QDate::currentDate());
                  EXPECT_EQ(Text(IDC_EDIT_DB1), "0");
                  EXPECT_EQ(Text(IDC_TIME), "");
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
}

// Qt's own texts, such as a field's context menu, are in the program's language, whatever the
// desktop's is.
TEST_F(MainWindowTest, AFieldsContextMenuSpeaksChinese) {
    Run([&] {
        auto* field = dynamic_cast<QLineEdit*>(Control(IDC_EDIT_DB1));
        ASSERT_NE(field, nullptr);
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        int named = 0;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            ++named;
            const QString text = action->text();
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= 0x4E00;
            })) << text.toStdString();
        }
        EXPECT_GT(named, 0);
        Key(Qt::Key_Escape);
    });
}

// The about box is a dialog of its own over the main window, with its caption. (That the main
// window waits for it is the shared scenario list's.)
TEST_F(MainWindowTest, AboutBoxIsADialogKeptOverTheMainWindow) {
    QWidget* about = nullptr;
    EXPECT_EQ(Run([&] {
                  QTimer::singleShot(0, [&] {
                      about = reinterpret_cast<QWidget*>(AfxGetLastActivePopup(dlg.m_hWnd));
                      ASSERT_NE(about, Window());
                      ASSERT_NE(AsDialog(about), nullptr);
                      EXPECT_EQ(about->windowTitle(), QString::fromUtf8("关于 Pelnaro"));
                      EXPECT_EQ(about->windowType(), Qt::Dialog);  // kept over its owner
                      EXPECT_EQ(about->parentWidget(), Window());
                      QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
                  });
                  dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_NE(about, nullptr);
}

// The window has no minimize box, but a window manager can minimize it anyway: then it draws the
// application icon centred in its client area.
TEST_F(MainWindowTest, MinimizedWindowDrawsItsIconCentred) {
    Run([&] {
        QWidget* w = Window();
        ASSERT_NE(dlg.m_hIcon, nullptr);
        const int icon = ws.GetSystemMetrics(SM_CXICON);
        EXPECT_EQ(icon, 32);
        const auto ownPainting = [w] {
            QImage image(w->size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            return image;
        };
        const QImage normal = ownPainting();
        w->showMinimized();
        ASSERT_TRUE(ws.IsIconic(dlg.m_hWnd));
        const QImage minimized = ownPainting();
        w->showNormal();

        const QRect expected((w->width() - icon + 1) / 2, (w->height() - icon + 1) / 2, icon, icon);
        QRect drawn;
        for (int y = 0; y < w->height(); ++y) {
            for (int x = 0; x < w->width(); ++x) {
                if (minimized.pixel(x, y) != normal.pixel(x, y)) {
                    drawn |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(expected.contains(drawn))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        Key(Qt::Key_Escape);
    });
}

class NullSink final : public MessageSink {
public:
    virtual ~NullSink() = default;
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
};

// A character that the control's face lacks is drawn from another face, whose glyph may be wider
// than any of the face's own: such a text is measured, never passed by the face's widest glyph.
TEST(WindowSystem, ATextWithCharactersFromAnotherFaceIsMeasured) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(12);
    if (QFontInfo(font).family() != font.family()) {
        GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    }
    QLabel label(QStringLiteral("中中"));
    label.setFont(font);
    const QFontMetricsF metrics(font);
    label.resize(static_cast<int>(std::ceil(2 * metrics.maxWidth())) + 1, 40);
    const qreal needed = metrics.horizontalAdvance(label.text());
    const qreal room = label.contentsRect().width();
    ASSERT_GT(needed, room) << "the other face's glyphs are no wider than this face's";
    EXPECT_EQ(TextShortfall(&label, false), QSize(static_cast<int>(std::ceil(needed - room)), 0));
}

// A control of a kind the window system does not know: no window at all, and nothing left over.
TEST(WindowSystem, DialogWithAnUnknownControlIsNotMadeAtAll) {
    QtWindowSystem ws;
    NullSink sink;
    const struct {
        const char* name;
        DIALOGITEMTEMPLATE item;
    } cases[] = {
        {"UnknownClass", {1001, "ListBox", 0x50010000, 10, 10, 50, 12, "", ""}},
        // CBS_SIMPLE: a list always shown.
        {"SimpleComboBox", {1004, "ComboBox", 0x50010001, 10, 10, 50, 40, "", ""}},
        {"CheckBox", {1002, "Button", 0x50010003, 10, 10, 50, 12, "x", ""}},
        {"EtchedLine", {1003, "Static", 0x50000010, 10, 10, 50, 1, "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DIALOGITEMTEMPLATE items[] = {{IDOK, "Button", 0x50010001, 10, 30, 50, 14, "OK", ""},
                                            c.item};
        const DIALOGTEMPLATE tmpl{900, 0x90C800C0, 0, 0, 0, 100, 60, "x", "宋体", 9, items};
        const qsizetype before = QApplication::allWidgets().size();
        EXPECT_EQ(ws.CreateDialogWindow(tmpl, nullptr, &sink), nullptr);
        EXPECT_EQ(QApplication::allWidgets().size(), before);

        const DIALOGTEMPLATE dialogs[] = {tmpl};
        const RESOURCETABLE table{dialogs, {}, {}};
        AfxSetResourceTable(&table);
        CDialog dialog(900);
        EXPECT_EQ(dialog.DoModal(), -1);
        AfxSetResourceTable(nullptr);
    }
}

// What a dialog's sink hears of its controls: the notification codes, and whether each came while
// a primitive of the program's ran.
class CommandLog final : public MessageSink {
public:
    virtual ~CommandLog() = default;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND) {
            heard.push_back({LOWORD(wParam), HIWORD(wParam), inProgramCall});
        }
        return 0;
    }
    struct Heard {
        int id;
        unsigned code;
        bool duringCall;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    bool inProgramCall = false;
};

// A dialog of the items, `cx` by `cy` dialog units, hidden; the sink hears what the user does.
HWND MakeDialog(QtWindowSystem& ws, MessageSink& sink, std::span<const DIALOGITEMTEMPLATE> items,
                short cx, short cy) {
    const DIALOGTEMPLATE tmpl{900, 0x90C800C0, 0, 0, 0, cx, cy, "x", "宋体", 9, items};
    return ws.CreateDialogWindow(tmpl, nullptr, &sink);
}

// The user's changes of an edit, a multi-line edit and the two combo boxes reach the sink as their
// notifications, one per change; the program's own changes bring none, but for what the platform
// sends while SetWindowText runs (the framework drops that). A combo box closed is one line high,
// the template's height being its dropped list's.
TEST(WindowSystem, TheUsersChangesAreReportedAndTheProgramsAreNot) {
    QtWindowSystem ws;
    CommandLog log;
    const DIALOGITEMTEMPLATE items[] = {
        {101, "Edit", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10, 60, 14, "", ""},
        {102, "Edit", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN,
         10, 30, 60, 30, "", ""},
        {103, "ComboBox", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 80, 10, 60, 80, "",
         ""},
        {104, "ComboBox", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 80, 30, 60, 80, "",
         ""},
    };
    const HWND dialog = MakeDialog(ws, log, items, 160, 70);
    ASSERT_NE(dialog, nullptr);
    const HWND edit = ws.GetDlgItem(dialog, 101);
    const HWND lines = ws.GetDlgItem(dialog, 102);
    const HWND list = ws.GetDlgItem(dialog, 103);
    const HWND combo = ws.GetDlgItem(dialog, 104);
    // What the program does, marked as its own.
    const auto program = [&log](const std::function<void()>& call) {
        log.inProgramCall = true;
        call();
        log.inProgramCall = false;
    };
    program([&] {
        for (const char* item : {"50", "75"}) {
            ws.AddComboItem(list, item);
            ws.AddComboItem(combo, item);
        }
    });
    EXPECT_EQ(ws.GetComboSelection(list), CB_ERR);  // adding items selects none
    EXPECT_EQ(ws.GetComboSelection(combo), CB_ERR);
    EXPECT_EQ(ws.GetWindowText(combo, 64), "");
    program([&] { ws.SetComboSelection(list, 1); });
    EXPECT_EQ(ws.GetWindowText(list, 64), "75");
    program([&] { ws.SetComboSelection(combo, 0); });
    EXPECT_EQ(ws.GetWindowText(combo, 64), "50");
    program([&] { ws.SetWindowText(combo, "600"); });
    EXPECT_EQ(ws.GetWindowText(combo, 64), "600");
    EXPECT_TRUE(log.heard.empty()) << "the combo boxes' primitives notify nobody";
    for (const HWND field : {edit, lines}) {
        program([&] { ws.SetWindowText(field, "1"); });
    }
    for (const auto& h : log.heard) {
        EXPECT_TRUE(h.duringCall) << "control " << h.id << " code " << h.code << " afterwards";
    }

    ws.ShowWindow(dialog, true);
    QWidget* window = reinterpret_cast<QWidget*>(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const HWND c : {list, combo}) {
        auto* widget = reinterpret_cast<QWidget*>(c);
        EXPECT_EQ(widget->height(), widget->sizeHint().height());
        EXPECT_LT(widget->height(), ws.GetChildRect(lines).bottom - ws.GetChildRect(edit).top);
    }

    using Heard = CommandLog::Heard;
    const struct {
        const char* what;
        HWND control;
        std::function<void(QWidget*)> user;
        std::vector<Heard> expected;
    } cases[] = {
        {"a digit typed into the edit",
         edit,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_2); },
         {{101, EN_CHANGE, false}}},
        {"Enter and a digit in the multi-line edit",
         lines,
         [](QWidget* w) {
             QTest::keyClick(w->window()->windowHandle(), Qt::Key_Return);
             QTest::keyClick(w, Qt::Key_3);
         },
         {{102, EN_CHANGE, false}, {102, EN_CHANGE, false}}},
        {"the next item of the list chosen with the arrow key",
         list,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); },
         {{103, CBN_SELCHANGE, false}}},
        {"a digit typed into the combo's field",
         combo,
         [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_7); },
         {{104, CBN_EDITCHANGE, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ws.SetFocus(c.control);
        log.heard.clear();
        c.user(reinterpret_cast<QWidget*>(c.control));
        EXPECT_EQ(log.heard, c.expected);
    }
    // Typed at the caret, which the program's texts left at the start; Enter made a new line.
    EXPECT_EQ(ws.GetWindowText(lines, 64), "\n31");
    EXPECT_EQ(ws.GetComboSelection(list), 0);
    EXPECT_EQ(ws.GetWindowText(combo, 64), "7600");
    ws.DestroyWindow(dialog);
}

// A drop-down combo's list drops at the first item that begins with the typed text, which the field
// then shows; at none where none does, and the keys that take an item close it with the typed
// text kept. The program hears of the list closing, and of a pick.
TEST(WindowSystem, ADropDownCombosListOpensAtTheTypedTextAndKeepsIt) {
    QtWindowSystem ws;
    CommandLog log;
    const DIALOGITEMTEMPLATE items[] = {
        {104, "ComboBox", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 10, 10, 60, 80, "",
         ""},
    };
    const HWND dialog = MakeDialog(ws, log, items, 100, 40);
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ws.GetDlgItem(dialog, 104);
    for (const char* item : {"50", "75", "600"}) {
        ws.AddComboItem(combo, item);
    }
    ws.ShowWindow(dialog, true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(reinterpret_cast<QWidget*>(dialog)));
    auto* box = reinterpret_cast<QComboBox*>(combo);

    using Heard = CommandLog::Heard;
    const Heard closed{104, CBN_CLOSEUP, false};
    const Heard picked{104, CBN_SELCHANGE, false};
    const struct {
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* dropped;  // the field while the list is down
        int marked;           // the item marked then
        const char* after;
        std::vector<Heard> heard;
    } cases[] = {
        {"93", Qt::Key_Return, Qt::NoModifier, "93", -1, "93", {closed}},
        {"93", Qt::Key_F4, Qt::NoModifier, "93", -1, "93", {closed}},
        {"93", Qt::Key_Down, Qt::AltModifier, "93", -1, "93", {closed}},
        {"93", Qt::Key_Escape, Qt::NoModifier, "93", -1, "93", {closed}},
        {"", Qt::Key_Return, Qt::NoModifier, "", -1, "", {closed}},
        {"7", Qt::Key_Return, Qt::NoModifier, "75", 1, "75", {closed, picked}},
        {"7", Qt::Key_Escape, Qt::NoModifier, "75", 1, "75", {closed}},
        {"6", Qt::Key_Down, Qt::NoModifier, "600", 2, "600", {}},
        {"75", Qt::Key_Return, Qt::NoModifier, "75", 1, "75", {closed, picked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\", then key " + std::to_string(c.key));
        ws.SetComboSelection(combo, 0);
        ws.SetFocus(combo);
        QLineEdit* field = box->lineEdit();
        field->selectAll();
        if (*c.typed == '\0') {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, QString::fromUtf8(c.typed));
        }
        log.heard.clear();
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(box->view()->isVisible());
        EXPECT_EQ(field->text().toStdString(), c.dropped);
        EXPECT_EQ(ws.GetComboSelection(combo), c.marked < 0 ? CB_ERR : c.marked);
        EXPECT_EQ(box->view()->selectionModel()->hasSelection(), c.marked >= 0);
        // Through the window, as the desktop's keys come (a shortcut override, then the key).
        QTest::keyClick(box->view()->window()->windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(field->text().toStdString(), c.after);
        EXPECT_EQ(log.heard, c.heard);
        box->hidePopup();
    }
    ws.DestroyWindow(dialog);
}

// An icon is decoded when first drawn; bytes that are no icon file give no handle.
TEST(WindowSystem, LoadsIconsAtTheStandardSizeAndRefusesOtherBytes) {
    QtWindowSystem ws;
    AfxSetResourceTable(&PelnaroResources());
    const ICONRESOURCE* icon = AfxFindIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    const HICON loaded = ws.LoadIcon(*icon);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ws.LoadIcon(*icon), loaded);  // one shared handle
    ASSERT_NE(ws.Pixmap(loaded), nullptr);
    EXPECT_EQ(ws.Pixmap(loaded)->size(), QSize(32, 32));

    static const unsigned char notAnIcon[] = {'P', 'N', 'G', 0, 1, 2, 3};
    EXPECT_EQ(ws.LoadIcon({999, notAnIcon}), nullptr);
    // A header that promises an image the bytes do not hold: a handle, with nothing to draw.
    static const unsigned char brokenIcon[] = {0, 0, 1, 0, 1, 0, 9, 9, 9};
    const HICON broken = ws.LoadIcon({998, brokenIcon});
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(ws.Pixmap(broken), nullptr);
    AfxSetResourceTable(nullptr);
}

}  // namespace
}  // namespace guitest
