// The help viewer on real Qt widgets, headless: which topic of the shipped help document each help
// context opens, that the document shows as rich text (headings, lists, tables, superscripts,
// links) with this edition's text, what the viewer says about a help file it cannot show, that an
// unusual path is opened as it is, that the document's links stay inside the document, and that
// the viewer keeps its place between openings.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QWidget>
#include <algorithm>
#include <ostream>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "framework/help/look.h"
#include "framework/qt/helpviewer.h"
#include "tests/support/case_name.h"

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

const QString kHelpDocument = Utf8(PELNARO_HELP_DOCUMENT);

QWidget* FindViewer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("HelpViewer")) {
            return w;
        }
    }
    return nullptr;
}

int CountViewers() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        n += w->objectName() == QStringLiteral("HelpViewer") ? 1 : 0;
    }
    return n;
}

// The block that holds the anchor, or the document's first block for no anchor.
QTextBlock BlockOf(const QTextDocument& document, const QString& anchor) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (anchor.isEmpty()) {
            return block;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor)) {
                return block;
            }
        }
    }
    return {};
}

QTextBrowser* TextOf(QWidget* viewer) {
    return viewer->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
}

// The user clicks the middle of the first occurrence of `word` in the viewer's text.
void Click(QTextBrowser* text, const QString& word) {
    const QTextCursor found = text->document()->find(word);
    ASSERT_FALSE(found.isNull());
    QTextCursor middle(text->document());
    middle.setPosition(found.selectionStart() + 1);
    const QPointF at = text->cursorRect(middle).center();
    const QPointF global = text->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(text->viewport(), &press);
    QApplication::sendEvent(text->viewport(), &release);
    QApplication::processEvents();
}

class HelpViewerTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete FindViewer();
        QApplication::processEvents();
    }

    // Shows a topic and returns the viewer, laid out, as the user would see it.
    QWidget* Show(const QString& file, unsigned long context, QWidget* owner = nullptr) {
        EXPECT_TRUE(ShowHelpTopic(owner, file, context));
        QApplication::processEvents();
        QWidget* viewer = FindViewer();
        EXPECT_NE(viewer, nullptr);
        return viewer;
    }

    // A copy of the help document at `dir`/`name`, made with the directories it needs.
    QString CopyHelp(const QString& dir, const QString& name) {
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(kHelpDocument, path));
        return path;
    }

    static QString Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

// Every context the program asks for has its own topic in the shipped document; any other context
// shows the document from its top.
struct TopicCase {
    const char* name;
    unsigned long context;
    const char* topic;    // the anchor shown, "" for the top
    const char* heading;  // a text the topic starts with
};
// A case prints as its name in the test list.
void PrintTo(const TopicCase& c, std::ostream* os) {
    *os << c.name;
}

const TopicCase kTopics[] = {
    {"MainWindow", 0x20066, "0x20066", "主窗口与操作方法"},
    {"AboutBox", 0x20064, "0x20064", "“关于 Pelnaro”对话框"},
    {"NotANumberBox", 0x3F111, "0x3f111", "请键入一个数。"},
    {"InternalFailureBox", 0x3F108, "0x3f108", "内部应用程序出错。"},
    {"MemoryBox", 0x3F121, "0x3f121", "内存不足。"},
    {"NotSupportedBox", 0x3F122, "0x3f122", "试图执行系统不支持的操作。"},
    {"UnknownDialog", 0x20099, "", "Pelnaro 帮助"},
    {"Zero", 0, "", "Pelnaro 帮助"},
};

class HelpTopicTest : public HelpViewerTest, public ::testing::WithParamInterface<TopicCase> {};

TEST_P(HelpTopicTest, OpensTheTopicOfItsContext) {
    const TopicCase& c = GetParam();
    QWidget* viewer = Show(kHelpDocument, c.context);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("helpTopic").toString(), Utf8(c.topic));
    EXPECT_EQ(viewer->windowTitle(), Utf8("Pelnaro 帮助"));
    // The topic's heading is the first line on screen, or on screen with the document scrolled to
    // its end.
    QTextBrowser* text = TextOf(viewer);
    const QTextBlock heading = BlockOf(*text->document(), Utf8(c.topic));
    ASSERT_TRUE(heading.isValid());
    EXPECT_TRUE(heading.text().startsWith(Utf8(c.heading))) << heading.text().toStdString();
    const int top =
        static_cast<int>(text->document()->documentLayout()->blockBoundingRect(heading).top());
    const QScrollBar* scroll = text->verticalScrollBar();
    const int shown = text->viewport()->height();
    EXPECT_GE(top, scroll->value());
    EXPECT_LT(top, scroll->value() + shown);
    if (scroll->value() < scroll->maximum()) {
        EXPECT_LT(top - scroll->value(), text->fontMetrics().lineSpacing() * 2);
    }
    // A screen reader reads on from the topic: the caret is at its heading, and the text is
    // named by the document's title.
    EXPECT_EQ(text->document()->findBlock(text->textCursor().position()), heading);
    EXPECT_EQ(text->accessibleName(), viewer->windowTitle());
}

INSTANTIATE_TEST_SUITE_P(Contexts, HelpTopicTest, ::testing::ValuesIn(kTopics), CaseName());

TEST_F(HelpViewerTest, OneViewerServesEveryRequest) {
    Show(kHelpDocument, 0x20066);
    QWidget* viewer = Show(kHelpDocument, 0x20064);
    EXPECT_EQ(CountViewers(), 1);
    EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x20064"));
}

TEST_F(HelpViewerTest, ClosedViewerOpensAgain) {
    QWidget* viewer = Show(kHelpDocument, 0x20066);
    viewer->close();
    QApplication::processEvents();
    viewer = Show(kHelpDocument, 0x20064);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x20064"));
}

// The help file's path comes from wherever the user put the program: it is opened as a file name,
// whatever characters it holds.
TEST_F(HelpViewerTest, OpensHelpFileAtUnusualPath) {
    const char* const folders[] = {
        "with spaces",   "hash#and%20percent", "帮助 文件", "quote'semicolon;$(touch x)&amp",
        "<b>markup</b>",
    };
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const QString path =
            CopyHelp(m_dir.path() + QLatin1Char('/') + Utf8(folder), QStringLiteral("Pelnaro.HLP"));
        QWidget* viewer = Show(path, 0x20066);
        EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x20066"));
        EXPECT_EQ(viewer->windowTitle(), Utf8("Pelnaro 帮助"));
    }
}

// A help file the viewer cannot show is its own affair: it says so inside the viewer, naming the
// path it looked at, and the request still counts as started.
struct ProblemCase {
    const char* name;
    const char* says;
};
// A case prints as its name in the test list.
void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpFileProblemTest : public HelpViewerTest,
                            public ::testing::WithParamInterface<ProblemCase> {
protected:
    QString MakeProblem(const std::string& name) {
        const QString base = m_dir.path() + QStringLiteral("/dir <b>with</b> & spaces");
        QDir().mkpath(base);
        if (name == "Missing") {
            return base + QStringLiteral("/Pelnaro.HLP");
        }
        if (name == "Directory") {
            QDir().mkpath(base + QStringLiteral("/Pelnaro.HLP"));
            return base + QStringLiteral("/Pelnaro.HLP");
        }
        if (name == "Fifo") {
            // Reading a pipe would wait for a writer that never comes.
            const QString path = base + QStringLiteral("/Pelnaro.HLP");
            EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return path;
        }
        if (name == "Binary") {
            return Write(base + QStringLiteral("/Pelnaro.HLP"),
                         QByteArray("?_\x03\0\x2c\0\0\0\xff\xff\xff\xff", 12));
        }
        if (name == "Empty") {
            return Write(base + QStringLiteral("/Pelnaro.HLP"), QByteArray());
        }
        if (name == "TooLarge") {
            // A sparse file one byte over the cap: refused by its size, never read.
            QFile file(Write(base + QStringLiteral("/Pelnaro.HLP"), "<p>big</p>"));
            EXPECT_TRUE(file.resize(8 * 1024 * 1024 + 1));
            return file.fileName();
        }
        // Unreadable: a help file whose permissions forbid reading (root reads anything).
        const QString path = Write(base + QStringLiteral("/Pelnaro.HLP"), "<p>secret</p>");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        return path;
    }
};

// The texts are the help library's problem page (helpdoc::ProblemDocument); a binary file is
// "not a help file" there, as a folder or an empty file is.
const ProblemCase kProblems[] = {
    {"Missing", "找不到帮助文件"},      {"Directory", "这不是帮助文件"},
    {"Fifo", "这不是帮助文件"},         {"Binary", "这不是帮助文件"},
    {"Empty", "这不是帮助文件"},        {"TooLarge", "帮助文件太大"},
    {"Unreadable", "无法读取帮助文件"},
};

TEST_P(HelpFileProblemTest, IsToldInsideTheViewer) {
    const ProblemCase& c = GetParam();
    const QString path = MakeProblem(c.name);
    QFile probe(path);
    if (std::string(c.name) == "Unreadable" && probe.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "this user can read any file";
    }
    QWidget* viewer = Show(path, 0x20066);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("helpTopic").toString(), QString());
    const QString shown = TextOf(viewer)->toPlainText();
    EXPECT_TRUE(shown.contains(Utf8(c.says))) << shown.toStdString();
    // The path is shown as text: its markup characters are not markup.
    EXPECT_TRUE(shown.contains(path)) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, HelpFileProblemTest, ::testing::ValuesIn(kProblems), CaseName());

TEST_F(HelpViewerTest, LinksStayInsideTheDocument) {
    const QString path =
        Write(m_dir.path() + QStringLiteral("/links.HLP"),
              "<html><head><title>T</title></head><body>"
              "<p><a href='#far'>far</a> <a href='file:///etc/hostname'>out</a></p>" +
                  QByteArray(4000, '\n').replace('\n', "<p>line</p>") +
                  "<p><a name='far'></a>far topic</p></body></html>");
    QWidget* viewer = Show(path, 0x20066);
    QTextBrowser* text = TextOf(viewer);
    const QString before = text->toHtml();

    Click(text, QStringLiteral("out"));
    EXPECT_EQ(text->toHtml(), before);
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);

    Click(text, QStringLiteral("far"));
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text->toHtml(), before);
}

// The viewer shows the document's structure as rich text of its own kind, not flattened to
// lines: what each topic holds, found in the topic's part of the viewer's text document (from its
// anchor to the next topic's heading).
enum class Shown {
    kHeading,      // a heading block of `level`, in the look's size
    kOrderedItem,  // an item of a numbered list
    kBulletItem,   // an item of a bulleted list
    kCell,         // text in a cell of a bordered table
    kHeaderCell,   // text in a header cell, on the look's header background
    kSuperscript,  // a run raised as a superscript
    kBold,         // a bold run
    kLink,         // a link run to `href`
};

struct Element {
    Shown kind;
    const char* text;
    const char* href = "";  // kLink
    int level = 0;          // kHeading
};

struct StructureCase {
    const char* name;
    unsigned long context;
    const char* topic;
    std::vector<Element> holds;
};
// A case prints as its name in the test list.
void PrintTo(const StructureCase& c, std::ostream* os) {
    *os << c.name;
}

// The blocks from the anchor's block up to the next level-2 heading; for no anchor, the whole
// document.
std::vector<QTextBlock> Section(const QTextDocument& document, const QString& anchor) {
    std::vector<QTextBlock> blocks;
    const QTextBlock first = anchor.isEmpty() ? document.begin() : BlockOf(document, anchor);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (!blocks.empty() && !anchor.isEmpty() && block.blockFormat().headingLevel() == 2) {
            break;
        }
        blocks.push_back(block);
    }
    return blocks;
}

std::string Describe(const Element& e) {
    static const char* const kNames[] = {"heading",     "numbered item", "bulleted item", "cell",
                                         "header cell", "superscript",   "bold",          "link"};
    std::string text = std::string(kNames[static_cast<int>(e.kind)]) + " \"" + e.text + "\"";
    return *e.href != '\0' ? text + " to " + e.href : text;
}

bool IsShown(const QTextBlock& block, const Element& e) {
    const QString text = Utf8(e.text);
    switch (e.kind) {
        case Shown::kHeading: {
            if (block.blockFormat().headingLevel() != e.level || !block.text().startsWith(text)) {
                return false;
            }
            const double points = helpdoc::look::kHeadingSizes[e.level - 1] / 2.0;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().text().trimmed().isEmpty() &&
                    it.fragment().charFormat().fontPointSize() != points) {
                    return false;
                }
            }
            return true;
        }
        case Shown::kOrderedItem:
        case Shown::kBulletItem: {
            const QTextList* list = block.textList();
            const auto style = e.kind == Shown::kOrderedItem ? QTextListFormat::ListDecimal
                                                             : QTextListFormat::ListDisc;
            return list != nullptr && list->format().style() == style &&
                   block.text().startsWith(text);
        }
        case Shown::kCell:
        case Shown::kHeaderCell: {
            QTextCursor cursor(block);
            const QTextTable* table = cursor.currentTable();
            if (table == nullptr || block.text() != text || table->format().border() <= 0 ||
                table->format().borderStyle() == QTextFrameFormat::BorderStyle_None) {
                return false;
            }
            const QTextTableCell cell = table->cellAt(cursor);
            const QColor header(static_cast<QRgb>(helpdoc::look::kHeaderCellBackground));
            const bool onHeader = cell.format().background().color() == header;
            return cell.isValid() && onHeader == (e.kind == Shown::kHeaderCell);
        }
        case Shown::kSuperscript:
        case Shown::kBold:
        case Shown::kLink:
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const bool kind =
                    e.kind == Shown::kSuperscript
                        ? format.verticalAlignment() == QTextCharFormat::AlignSuperScript
                    : e.kind == Shown::kBold
                        ? format.fontWeight() >= QFont::Bold
                        : format.isAnchor() && format.anchorHref() == Utf8(e.href);
                if (kind && it.fragment().text().contains(text)) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

const StructureCase kStructures[] = {
    {"MainWindow",
     0x20066,
     "0x20066",
     {{Shown::kHeading, "主窗口与操作方法", "", 2},
      {Shown::kOrderedItem, "在一个输入框中键入已知的数值"},
      {Shown::kBold, "另一个"},
      {Shown::kLink, "显示规则", "#display"},
      {Shown::kLink, "“请键入一个数。”", "#0x3f111"}}},
    {"Toolbox",
     0x20068,
     "0x20068",
     {{Shown::kHeading, "RF 工具箱", "", 2},
      {Shown::kHeading, "电平换算", "", 3},
      {Shown::kHeaderCell, "单位"},
      {Shown::kCell, "dBm、dBW"},
      {Shown::kSuperscript, "2"},
      {Shown::kSuperscript, "P/10"},
      {Shown::kLink, "返回目录", "#top"}}},
};

// Whatever the topic, the top of the document is there too: its title, the contents as links in
// a bulleted list, and the first group's formula table with its superscript.
const Element kEveryOpening[] = {
    {Shown::kHeading, "Pelnaro 帮助", "", 1},
    {Shown::kBulletItem, "主窗口与操作方法"},
    {Shown::kLink, "主窗口与操作方法", "#0x20066"},
    {Shown::kLink, "RF 工具箱", "#0x20068"},
    {Shown::kHeaderCell, "公式"},
    {Shown::kCell, "dB = 10 × lg(mW)"},
    {Shown::kSuperscript, "dB/10"},
};

class HelpStructureTest : public HelpViewerTest,
                          public ::testing::WithParamInterface<StructureCase> {};

TEST_P(HelpStructureTest, ShowsTheTopicAsRichTextAndClosesOnEscape) {
    const StructureCase& c = GetParam();
    QWidget* viewer = Show(kHelpDocument, c.context);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->property("helpTopic").toString(), Utf8(c.topic));
    const QTextDocument& document = *TextOf(viewer)->document();
    const auto holds = [](const std::vector<QTextBlock>& blocks, const Element& e) {
        return std::any_of(blocks.begin(), blocks.end(),
                           [&](const QTextBlock& b) { return IsShown(b, e); });
    };
    const std::vector<QTextBlock> topic = Section(document, Utf8(c.topic));
    for (const Element& e : c.holds) {
        EXPECT_TRUE(holds(topic, e)) << "the topic has no " << Describe(e);
    }
    const std::vector<QTextBlock> whole = Section(document, QString());
    for (const Element& e : kEveryOpening) {
        EXPECT_TRUE(holds(whole, e)) << "the document has no " << Describe(e);
    }

    // Escape, pressed where the user reads, closes the viewer.
    QTextBrowser* text = TextOf(viewer);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(text, &press);
    QApplication::sendEvent(text, &release);
    QApplication::processEvents();
    EXPECT_FALSE(viewer->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpStructureTest, ::testing::ValuesIn(kStructures), CaseName());

// The Qt edition's text: what the help says for this edition is there, what it says for the
// others is not.
TEST_F(HelpViewerTest, ShowsThisEditionsText) {
    const QString shown = TextOf(Show(kHelpDocument, 0x20068))->toPlainText();
    struct Text {
        const char* text;
        bool shown;
    };
    const Text kTexts[] = {
        {"Pelnaro --toolbox", true},  // Linux: started from a terminal
        {"从“开始”菜单", false},      // Windows: the Start menu
        {"?toolbox", false},          // the page: its address
        {"Alt+空格", false},          // Windows: the system menu's key
        {"扩展名为 .HLP", true},      // Windows and Linux: the help file beside the program
        {"网页版的帮助随页面一起提供", false},  // the page
    };
    for (const Text& t : kTexts) {
        EXPECT_EQ(shown.contains(Utf8(t.text)), t.shown) << t.text;
    }
}

// The contents lead to each topic, and each topic's "返回目录" back to the top.
TEST_F(HelpViewerTest, LinksLeadBetweenTopicsAndBackToTheContents) {
    QWidget* viewer = Show(kHelpDocument, 0x20066);
    QTextBrowser* text = TextOf(viewer);
    const QScrollBar* scroll = text->verticalScrollBar();
    const auto topOf = [text](const char* anchor) {
        const QTextBlock block = BlockOf(*text->document(), Utf8(anchor));
        return static_cast<int>(text->document()->documentLayout()->blockBoundingRect(block).top());
    };
    text->verticalScrollBar()->setValue(0);

    Click(text, Utf8("第一组：dB 与 mW 互求"));
    EXPECT_GT(scroll->value(), 0);
    EXPECT_EQ(scroll->value(), std::min(topOf("group1"), scroll->maximum()));

    Click(text, Utf8("返回目录"));
    EXPECT_EQ(scroll->value(), std::min(topOf("top"), scroll->maximum()));
    EXPECT_LT(scroll->value(), topOf("0x20066"));

    // Back along the links, Alt+Left and Backspace alike, to where the help was asked for, and
    // no further.
    const auto press = [text](int key, Qt::KeyboardModifiers held) {
        QKeyEvent event(QEvent::KeyPress, key, held);
        QApplication::sendEvent(text, &event);
    };
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(scroll->value(), std::min(topOf("group1"), scroll->maximum()));
    press(Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(scroll->value(), 0);
    press(Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(scroll->value(), 0);
}

// Closed where the user left it, the viewer opens there again within the run, whatever its owner
// does meanwhile; only a viewer never closed in the run stands beside its owner.
TEST_F(HelpViewerTest, KeepsItsPlaceAndSizeBetweenOpenings) {
    QWidget owner;
    owner.setGeometry(20, 20, 200, 150);
    owner.show();
    QApplication::processEvents();
    QWidget* viewer = Show(kHelpDocument, 0x20066, &owner);
    const QRect left(40, 50, 300, 260);
    viewer->setGeometry(left);
    QApplication::processEvents();
    const QRect frame = viewer->frameGeometry();
    viewer->close();
    QApplication::processEvents();

    owner.move(300, 200);
    viewer = Show(kHelpDocument, 0x20064, &owner);
    EXPECT_EQ(viewer->frameGeometry(), frame);
    EXPECT_EQ(viewer->geometry().size(), left.size());

    // Open, it stays where it is when asked again.
    viewer->move(60, 70);
    QApplication::processEvents();
    const QRect moved = viewer->frameGeometry();
    Show(kHelpDocument, 0x20066, &owner);
    EXPECT_EQ(viewer->frameGeometry(), moved);
}

TEST_F(HelpViewerTest, ViewerGoesWithItsOwner) {
    auto* owner = new QWidget();
    owner->show();
    QPointer<QWidget> viewer = Show(kHelpDocument, 0x20066, owner);
    ASSERT_FALSE(viewer.isNull());
    delete owner;
    EXPECT_TRUE(viewer.isNull());
    // And a later request opens a fresh one.
    EXPECT_NE(Show(kHelpDocument, 0x20066), nullptr);
}

// The window system tells a window when a modal window starts or stops blocking it.
class BlockWatch final : public QObject {
public:
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) {
            blocked = true;
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked = false;
        }
        return false;
    }
};

// F1 in a message box opens help while the box blocks the program's windows: the viewer must not
// be one of them, or the user could read it only after closing the box.
TEST_F(HelpViewerTest, StaysUsableWhileMessageBoxIsOpen) {
    BlockWatch watch;
    QWidget* viewer = Show(kHelpDocument, 0x20066);
    viewer->installEventFilter(&watch);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pelnaro"), Utf8("请键入一个数。"));
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::processEvents();
    ASSERT_TRUE(watch.blocked);  // the box blocks the viewer opened before it

    Show(kHelpDocument, 0x3F111);
    EXPECT_FALSE(watch.blocked);
    EXPECT_EQ(viewer->property("helpTopic").toString(), QStringLiteral("0x3f111"));

    box.close();
    QApplication::processEvents();
    EXPECT_FALSE(watch.blocked);
    Show(kHelpDocument, 0x20066);
    EXPECT_FALSE(watch.blocked);
}

TEST_F(HelpViewerTest, RefusesOtherThreads) {
    bool shown = true;
    std::thread worker([&shown] { shown = ShowHelpTopic(nullptr, kHelpDocument, 0x20066); });
    worker.join();
    EXPECT_FALSE(shown);
    EXPECT_EQ(FindViewer(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RUN_ALL_TESTS();
}
