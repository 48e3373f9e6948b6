// The Qt window system as a user sees the window: frame, place, layout in dialog units, fonts
// that hold every text, z-order, an owned dialog over the main window, the minimized icon, and
// windows that cannot be made.

#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <set>

#include "framework/qt/dialogwindow.h"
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
                EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << c << " in "
                                                   << QFontInfo(d->font()).family().toStdString();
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

// A control of a kind the window system does not know: no window at all, and nothing left over.
TEST(WindowSystem, DialogWithAnUnknownControlIsNotMadeAtAll) {
    QtWindowSystem ws;
    NullSink sink;
    const struct {
        const char* name;
        DIALOGITEMTEMPLATE item;
    } cases[] = {
        {"UnknownClass", {1001, "ComboBox", 0x50010000, 10, 10, 50, 12, "", ""}},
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
